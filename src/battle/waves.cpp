#include "battle/waves.h"

#include "app/game.h"
#include "platform/platform.h"

namespace gh {

namespace {

constexpr WaveSpawn Serpent(int level, int aiMode, double x, double y) {
  return {kSerpent, level, aiMode, x, y};
}
constexpr WaveSpawn Brute(int level, int aiMode, double x, double y) {
  return {kBrute, level, aiMode, x, y};
}

template <typename... S>
constexpr WaveGroup Group(S... spawns) {
  return WaveGroup{{spawns...}, int(sizeof...(S))};
}

// Mission 4's later groups: two serpents for the crystal, then five hunters.
constexpr WaveGroup CrystalRaid(double x, double y) {
  return Group(Serpent(1, kAiGoForCrystal, x, y), Serpent(1, kAiGoForCrystal, x, y),
               Serpent(1, kAiHunt, x, y), Serpent(1, kAiHunt, x, y), Serpent(1, kAiHunt, x, y),
               Serpent(1, kAiHunt, x, y), Serpent(1, kAiHunt, x, y));
}

constexpr WaveRow kSchedule[] = {
    {0, 0, 1000, 2, 900,
     {Group(Serpent(0, kAiHunt, 440, 480)), Group(Serpent(0, kAiHunt, 400, 550))}},
    {0, 1, 1000, 2, 900,
     {Group(Serpent(0, kAiHunt, 370, 440)), Group(Serpent(0, kAiHunt, 300, 480))}},
    {1, 0, 1000, 1, 900,
     {Group(Serpent(1, kAiGoForCrystal, 340, 680), Serpent(1, kAiHunt, 340, 380))}},
    {1, 1, 1000, 1, 900,
     {Group(Serpent(1, kAiGoForCrystal, 340, 680), Serpent(1, kAiHunt, 340, 380),
            Serpent(1, kAiHunt, 340, 380))}},
    {2, 0, 1000, 1, 900,
     {Group(Serpent(1, kAiHunt, 340, 680), Serpent(1, kAiHunt, 340, 380),
            Serpent(1, kAiHunt, 340, 380))}},
    {2, 1, 500, 2, 900,
     {Group(Serpent(1, kAiHunt, 340, 680), Serpent(1, kAiHunt, 340, 380),
            Serpent(1, kAiHunt, 640, 880), Serpent(1, kAiHunt, 340, 380)),
      Group(Serpent(1, kAiHunt, 300, 650), Serpent(1, kAiHunt, 300, 550),
            Serpent(1, kAiHunt, 300, 550), Serpent(1, kAiHunt, 300, 550))}},
    {2, 2, 400, 3, 900,
     {Group(Serpent(1, kAiHunt, 340, 680), Serpent(1, kAiHunt, 340, 380),
            Serpent(2, kAiHunt, 340, 380), Serpent(1, kAiHunt, 340, 380),
            Serpent(1, kAiHunt, 340, 380)),
      Group(Serpent(1, kAiHunt, 300, 650), Serpent(1, kAiHunt, 300, 550),
            Serpent(2, kAiHunt, 300, 550), Serpent(1, kAiHunt, 300, 550),
            Serpent(1, kAiHunt, 300, 750)),
      Group(Serpent(1, kAiHunt, 540, 680), Serpent(1, kAiHunt, 340, 480),
            Serpent(2, kAiHunt, 540, 480), Serpent(1, kAiHunt, 340, 480),
            Serpent(1, kAiHunt, 740, 480))}},
    {3, 0, 1000, 1, 900,
     {Group(Brute(0, kAiHunt, 370, 440), Serpent(4, kAiHunt, 370, 440),
            Serpent(4, kAiHunt, 370, 440))}},
    {4, 0, 600, 3, 0,
     {Group(Brute(0, kAiHunt, 370, 440), Serpent(1, kAiGoForCrystal, 370, 440),
            Serpent(1, kAiGoForCrystal, 370, 440)),
      CrystalRaid(300, 480), CrystalRaid(340, 400)}},
};

}  // namespace

const WaveRow* FindWaveRow(int qid, int wave) {
  for (const WaveRow& row : kSchedule)
    if (row.qid == qid && row.wave == wave) return &row;
  return nullptr;
}

bool AnyLivingMonster(const World& w) {
  for (int i = 0; i < w.actorCount; ++i) {
    const Actor& a = w.actors[i];
    if (a.kind > 0 && a.team == -1 && a.hp >= 100) return true;
  }
  return false;
}

Actor* CreateWaveMonster(World& w, Platform& platform, const WaveSpawn& spawn, int spread) {
  Actor* a = CreateActor(w);
  if (!a) return nullptr;
  a->kind = spawn.kind;
  a->level = spawn.level;
  a->facing = 0;
  a->status = kStatusEmerging;  // it emerges first
  // Drawn in the order hit points, x, y.
  if (spawn.kind == kBrute)
    a->hp = 80000 * spawn.level + platform.Random(168000 * spawn.level + 12000) + 26000;
  else
    a->hp = 800 * spawn.level + platform.Random(1800 * spawn.level + 1600) + 400;
  a->maxHp = a->hp;
  a->Lx = spawn.x + platform.Random(spread);
  a->Ly = spawn.y + platform.Random(spread);
  a->Lz = 0;
  a->team = -1;
  a->aiMode = spawn.aiMode;
  a->speed = 1.2;
  return a;
}

void FailMission(Game& game, Platform& platform) {
  game.world.battleResult = kBattleFailing;
  game.ui.eventSheetState = 0;
  CloseBagWindows(game.world);
  StartMusic(platform, game.assets, kMusicTitle);
}

void RunWaves(Game& game, Platform& platform) {
  World& w = game.world;
  if (w.waveActive == 0 || w.battleResult != kBattlePlaying) return;
  // The timer runs 21 times faster on an empty field.
  ++w.sumlag;
  if (!AnyLivingMonster(w)) w.sumlag += 20;

  if (const WaveRow* row = FindWaveRow(w.QID, w.waveIndex); row && w.sumlag >= row->threshold) {
    if (w.groupIndex < row->groups) {
      PlaySoundEffect(platform, game.assets, SoundSpawnGroup);
      const WaveGroup& group = row->group[w.groupIndex];
      int spread = w.QID == 4 ? 400 : 100;
      for (int i = 0; i < group.count; ++i)
        CreateWaveMonster(w, platform, group.spawns[i], spread);
    }
    w.sumlag = 0;
    ++w.groupIndex;
    if (w.groupIndex >= row->groups && !AnyLivingMonster(w)) {
      ++w.waveIndex;
      w.groupIndex = 0;
      w.sumlag = row->after;
    }
  }
  if (w.waveIndex >= w.waveCount && !AnyLivingMonster(w)) {
    w.waveIndex = 0;
    w.waveActive = 0;
    w.battleResult = kBattleWon;
    w.resultTimer = 0;
  }
}

}  // namespace gh
