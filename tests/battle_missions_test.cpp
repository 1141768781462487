// The mission table: every row is complete enough to play, and the check that
// refuses an incomplete row at build time catches each kind of gap.
#include <gtest/gtest.h>

#include <functional>

#include "battle/mission_kinds.h"
#include "battle/missions.h"
#include "battle/monster_codes.h"

namespace gh {
namespace {

TEST(MissionTable, EveryRowIsComplete) {
  // Without this an emptied table would pass, because the loop below would check nothing.
  ASSERT_GT(kMissionCount, 0);
  for (const Mission& m : kMissions) EXPECT_TRUE(mission_table::RowIsComplete(m)) << m.label;
}

// Each case edits a fresh copy of row 1 and expects the row check to turn it down. The edits sit
// right at the limit where there is one: a startX equal to mapWidth is the first column past the
// edge.
TEST(MissionTable, ARowWithAGapIsRefused) {
  // Each case takes a good row (1-2, with its crystal and two waves) and
  // leaves something out.
  const struct {
    const char* gap;
    std::function<void(Mission&)> leaveOut;
  } cases[] = {
      {"label", [](Mission& m) { m.label = nullptr; }},
      {"empty label", [](Mission& m) { m.label = ""; }},
      {"map", [](Mission& m) { m.mapHeight = 0; }},
      {"start outside the map", [](Mission& m) { m.startX = m.mapWidth; }},
      {"spread", [](Mission& m) { m.spread = 0; }},
      {"reward", [](Mission& m) { m.reward = 0; }},
      {"every wave", [](Mission& m) { m.waves = {}; }},
      {"a wave between two others", [](Mission& m) { m.waves[2] = m.waves[1]; m.waves[1] = {}; }},
      {"a wave's threshold", [](Mission& m) { m.waves[1].threshold = 0; }},
      {"a group of a wave", [](Mission& m) { m.waves[0].groups = 2; }},
      {"a monster's kind", [](Mission& m) { m.waves[1].group[0].spawns[2].kind = 0; }},
      {"a monster's behaviour", [](Mission& m) { m.waves[0].group[0].spawns[0].aiMode = 0; }},
      {"the briefing's force", [](Mission& m) { m.briefing.forceEn = nullptr; }},
      {"the briefing's level", [](Mission& m) { m.briefing.forces[0].level = nullptr; }},
      {"the crystal's level", [](Mission& m) { m.briefing.crystalLevel = nullptr; }},
      {"the crystal", [](Mission& m) { m.crystalHp = 0; }},
  };
  // The untouched row has to pass first; otherwise a refusal below could come from the row itself
  // and not from the gap.
  ASSERT_TRUE(mission_table::RowIsComplete(kMissions[1]));
  for (const auto& c : cases) {
    // A new copy for every case keeps the gaps from adding up and leaves the table as it is.
    Mission m = kMissions[1];
    c.leaveOut(m);
    EXPECT_FALSE(mission_table::RowIsComplete(m)) << c.gap;
  }
}

TEST(MissionTable, ARowNamingAKindWithoutARowInTheMonsterTableIsRefused) {
  for (const Mission& m : kMissions) EXPECT_TRUE(NamesOnlyKindsOfTheTable(m)) << m.label;
  // Static, so that the lambdas below can use it without a capture. The search climbs from just
  // past kSerpent to the first code with no row, so the test still holds when kinds are added.
  static int unknown = kSerpent + 1;
  while (FindMonsterKind(unknown) != nullptr) ++unknown;
  const std::function<void(Mission&)> cases[] = {
      [](Mission& m) { m.waves[1].group[0].spawns[1].kind = unknown; },
      [](Mission& m) { m.briefing.forces[0].kind = unknown; },
  };
  for (const auto& nameAnUnknownKind : cases) {
    Mission m = kMissions[1];
    nameAnUnknownKind(m);
    EXPECT_TRUE(mission_table::RowIsComplete(m));  // complete, but of a kind nothing can play
    EXPECT_FALSE(NamesOnlyKindsOfTheTable(m));
  }
}

// Valid qids run from 0 to kMissionCount - 1. The result points into kMissions itself, which is
// why addresses are compared.
TEST(MissionTable, QidsOutsideTheTableFindNoMission) {
  EXPECT_EQ(FindMission(0), &kMissions[0]);
  EXPECT_EQ(FindMission(kMissionCount - 1), &kMissions[kMissionCount - 1]);
  EXPECT_EQ(FindMission(-1), nullptr);
  EXPECT_EQ(FindMission(kMissionCount), nullptr);
}

}  // namespace
}  // namespace gh
