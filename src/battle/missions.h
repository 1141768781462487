// The mission table: every mission of the game, one row each, in the order
// the mission list shows them. A row's index is its QID. The number of
// missions is the table's size; the mission list, the briefing, set-up, the
// waves, the reward, the command line, the autopilot's campaign and the
// developer tools all read this table and nothing else.
//
// To add a mission, add a row at the end (the save record counts the missions
// cleared, so the order of the rows is the order they unlock in). A row that
// leaves out a value a battle needs does not compile (see RowIsComplete), nor
// does one that names a kind of monster without a row in kMonsterKinds
// (battle/monster_kinds.h; checked in battle/waves.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <iterator>

#include "battle/actor_codes.h"
#include "battle/monster_codes.h"
#include "battle/world.h"

namespace gh {

struct WaveSpawn {
  int kind = 0, level = 0, aiMode = 0;
  double x = 0, y = 0;  // the group's base point for this monster
};

struct WaveGroup {
  std::array<WaveSpawn, 7> spawns{};
  int count = 0;
};

// One wave: its spawn groups come out one at a time as sumlag reaches the
// threshold.
struct WaveRow {
  int threshold = 0;  // sumlag at which the next group comes out
  int groups = 0;
  int after = 0;      // sumlag once the wave is cleared
  std::array<WaveGroup, 3> group{};
};

// A kind of monster the briefing shows: its icon (from its row of
// kMonsterKinds) and the level written beside it.
struct BriefingForce {
  int kind = 0;
  const char* level = nullptr;  // nullptr: no more kinds
};

// What the briefing shows besides the label and the reward.
struct MissionBriefing {
  const char* typeJa = nullptr;
  const char* typeEn = nullptr;
  const char* forceJa = nullptr;
  const char* forceEn = nullptr;
  std::array<BriefingForce, 3> forces{};  // the icons from left to right
  const char* crystalLevel = nullptr;     // the crystal to protect; nullptr when none
};

struct Mission {
  const char* label = nullptr;  // "1-1", in the list and on the briefing
  int mapWidth = 0, mapHeight = 0;
  double startX = 0, startY = 0;  // the heroine
  int crystalHp = 0;              // 0: no crystal to defend
  int spread = 0;                 // monsters come out this far right and below their base point
  std::array<WaveRow, 3> waves{};  // the waves in order; the unused ones stay empty
  int reward = 0;                  // magic stones for the win
  MissionBriefing briefing{};
};

namespace mission_table {

// A monster of any kind of kMonsterKinds, by its code.
constexpr WaveSpawn Spawn(int kind, int level, int aiMode, double x, double y) {
  return {kind, level, aiMode, x, y};
}
constexpr WaveSpawn Serpent(int level, int aiMode, double x, double y) {
  return Spawn(kSerpent, level, aiMode, x, y);
}
constexpr WaveSpawn Brute(int level, int aiMode, double x, double y) {
  return Spawn(kBrute, level, aiMode, x, y);
}

template <typename... S>
constexpr WaveGroup Group(S... spawns) {
  return WaveGroup{{spawns...}, int(sizeof...(S))};
}

// 1-5's later groups: two serpents for the crystal, then five hunters.
constexpr WaveGroup CrystalRaid(double x, double y) {
  return Group(Serpent(1, kAiGoForCrystal, x, y), Serpent(1, kAiGoForCrystal, x, y),
               Serpent(1, kAiHunt, x, y), Serpent(1, kAiHunt, x, y), Serpent(1, kAiHunt, x, y),
               Serpent(1, kAiHunt, x, y), Serpent(1, kAiHunt, x, y));
}

template <typename... F>
constexpr MissionBriefing Exterminate(const char* forceJa, const char* forceEn, F... forces) {
  return {"殲滅戦", "Exterminate", forceJa, forceEn, {BriefingForce(forces)...}, nullptr};
}
template <typename... F>
constexpr MissionBriefing Defence(const char* forceJa, const char* forceEn,
                                  const char* crystalLevel, F... forces) {
  return {"防衛戦", "DefenseBattle", forceJa, forceEn, {BriefingForce(forces)...}, crystalLevel};
}

constexpr Mission kRows[] = {
    {.label = "1-1",
     .mapWidth = 660, .mapHeight = 660, .startX = 420, .startY = 420,
     .spread = 100,
     .waves = {{{1000, 2, 900,
                 {Group(Serpent(0, kAiHunt, 440, 480)), Group(Serpent(0, kAiHunt, 400, 550))}},
                {1000, 2, 900,
                 {Group(Serpent(0, kAiHunt, 370, 440)), Group(Serpent(0, kAiHunt, 300, 480))}}}},
     .reward = 1,
     .briefing = Exterminate("少数", "a few", BriefingForce{kSerpent, "Lv1"})},

    {.label = "1-2",
     .mapWidth = 800, .mapHeight = 800, .startX = 470, .startY = 500,
     .crystalHp = 30000,
     .spread = 100,
     .waves = {{{1000, 1, 900,
                 {Group(Serpent(1, kAiGoForCrystal, 340, 680), Serpent(1, kAiHunt, 340, 380))}},
                {1000, 1, 900,
                 {Group(Serpent(1, kAiGoForCrystal, 340, 680), Serpent(1, kAiHunt, 340, 380),
                        Serpent(1, kAiHunt, 340, 380))}}}},
     .reward = 6,
     .briefing = Defence("若干数", "Several", "Lv1", BriefingForce{kSerpent, "Lv2"})},

    {.label = "1-3",
     .mapWidth = 1000, .mapHeight = 1000, .startX = 670, .startY = 600,
     .spread = 100,
     .waves = {{{1000, 1, 900,
                 {Group(Serpent(1, kAiHunt, 340, 680), Serpent(1, kAiHunt, 340, 380),
                        Serpent(1, kAiHunt, 340, 380))}},
                {500, 2, 900,
                 {Group(Serpent(1, kAiHunt, 340, 680), Serpent(1, kAiHunt, 340, 380),
                        Serpent(1, kAiHunt, 640, 880), Serpent(1, kAiHunt, 340, 380)),
                  Group(Serpent(1, kAiHunt, 300, 650), Serpent(1, kAiHunt, 300, 550),
                        Serpent(1, kAiHunt, 300, 550), Serpent(1, kAiHunt, 300, 550))}},
                {400, 3, 900,
                 {Group(Serpent(1, kAiHunt, 340, 680), Serpent(1, kAiHunt, 340, 380),
                        Serpent(2, kAiHunt, 340, 380), Serpent(1, kAiHunt, 340, 380),
                        Serpent(1, kAiHunt, 340, 380)),
                  Group(Serpent(1, kAiHunt, 300, 650), Serpent(1, kAiHunt, 300, 550),
                        Serpent(2, kAiHunt, 300, 550), Serpent(1, kAiHunt, 300, 550),
                        Serpent(1, kAiHunt, 300, 750)),
                  Group(Serpent(1, kAiHunt, 540, 680), Serpent(1, kAiHunt, 340, 480),
                        Serpent(2, kAiHunt, 540, 480), Serpent(1, kAiHunt, 340, 480),
                        Serpent(1, kAiHunt, 740, 480))}}}},
     .reward = 30,
     .briefing = Exterminate("やや多数", "Somewhat high", BriefingForce{kSerpent, "Lv2"})},

    {.label = "1-4",
     .mapWidth = 660, .mapHeight = 660, .startX = 420, .startY = 420,
     .spread = 100,
     .waves = {{{1000, 1, 900,
                 {Group(Brute(0, kAiHunt, 370, 440), Serpent(4, kAiHunt, 370, 440),
                        Serpent(4, kAiHunt, 370, 440))}}}},
     .reward = 50,
     .briefing = Exterminate("少数", "a few", BriefingForce{kSerpent, "Lv5"},
                             BriefingForce{kBrute, "Lv1"})},

    {.label = "1-5",
     .mapWidth = 800, .mapHeight = 800, .startX = 470, .startY = 500,
     .crystalHp = 80000,
     .spread = 400,
     .waves = {{{600, 3, 0,
                 {Group(Brute(0, kAiHunt, 370, 440), Serpent(1, kAiGoForCrystal, 370, 440),
                        Serpent(1, kAiGoForCrystal, 370, 440)),
                  CrystalRaid(300, 480), CrystalRaid(340, 400)}}}},
     .reward = 130,
     .briefing = Defence("やや多数", "Somewhat high", "Lv2", BriefingForce{kSerpent, "Lv2"},
                         BriefingForce{kBrute, "Lv1"})},
};

// The waves in play: the rows up to the first empty one.
constexpr int WaveCountOf(const Mission& m) {
  int n = 0;
  while (n < int(m.waves.size()) && m.waves[std::size_t(n)].groups > 0) ++n;
  return n;
}

constexpr bool Filled(const char* text) { return text != nullptr && text[0] != '\0'; }

constexpr bool GroupIsComplete(const WaveGroup& g) {
  if (g.count < 1 || g.count > int(g.spawns.size())) return false;
  for (int i = 0; i < g.count; ++i) {
    const WaveSpawn& s = g.spawns[std::size_t(i)];
    if (s.kind <= 0 || s.aiMode == 0) return false;
  }
  return true;
}

// Everything a battle, the list and the briefing read is there: a label, a
// map the heroine starts on, at least one wave, every wave with its groups
// (and no wave after an empty one), a spread, a reward and the briefing texts.
constexpr bool RowIsComplete(const Mission& m) {
  if (!Filled(m.label) || m.mapWidth <= 0 || m.mapHeight <= 0) return false;
  if (m.startX <= 0 || m.startX >= m.mapWidth || m.startY <= 0 || m.startY >= m.mapHeight)
    return false;
  if (m.crystalHp < 0 || m.spread <= 0 || m.reward <= 0) return false;
  const int waves = WaveCountOf(m);
  if (waves == 0) return false;
  for (int i = 0; i < int(m.waves.size()); ++i) {
    const WaveRow& wave = m.waves[std::size_t(i)];
    if (i >= waves) {
      if (wave.groups != 0 || wave.threshold != 0) return false;
      continue;
    }
    if (wave.threshold <= 0 || wave.groups > int(wave.group.size())) return false;
    for (int g = 0; g < wave.groups; ++g)
      if (!GroupIsComplete(wave.group[std::size_t(g)])) return false;
  }
  const MissionBriefing& b = m.briefing;
  if (!Filled(b.typeJa) || !Filled(b.typeEn) || !Filled(b.forceJa) || !Filled(b.forceEn) ||
      !Filled(b.forces[0].level))
    return false;
  // The briefing shows the crystal exactly when there is one to defend.
  return (m.crystalHp > 0) == (b.crystalLevel != nullptr);
}

static_assert(std::all_of(std::begin(kRows), std::end(kRows), RowIsComplete),
              "a mission row leaves out something a battle or its briefing needs");

}  // namespace mission_table

inline constexpr const auto& kMissions = mission_table::kRows;
inline constexpr int kMissionCount = int(std::size(mission_table::kRows));

// The waves mission `m` plays.
constexpr int WaveCountOf(const Mission& m) { return mission_table::WaveCountOf(m); }

// Mission `qid`'s row, or nullptr for a QID outside the table.
constexpr const Mission* FindMission(int qid) {
  return qid >= 0 && qid < kMissionCount ? &mission_table::kRows[qid] : nullptr;
}

}  // namespace gh
