// The wave schedule of every mission and the rule that wins a mission.
#pragma once

#include <array>

namespace gh {

struct Game;
class Platform;
struct World;

struct WaveSpawn {
  int kind = 0, level = 0, aiMode = 0;
  double x = 0, y = 0;  // the group's base point for this monster
};

struct WaveGroup {
  std::array<WaveSpawn, 7> spawns{};
  int count = 0;
};

struct WaveRow {
  int qid = 0, wave = 0;
  int threshold = 0;  // sumlag at which the next group comes out
  int groups = 0;
  int after = 0;      // sumlag once the wave is cleared
  std::array<WaveGroup, 3> group{};
};

// The row of mission `qid`'s wave `wave`, or nullptr.
const WaveRow* FindWaveRow(int qid, int wave);

// A monster with team -1 and at least 100 hit points is on the field.
bool AnyLivingMonster(const World& world);

// Creates one monster of the schedule; refused (nullptr) on a full table.
struct Actor;
Actor* CreateWaveMonster(World& world, Platform& platform, const WaveSpawn& spawn, int spread);

// The mission is lost (the heroine has lain 20 frames, or the crystal has
// broken): the failure screen follows with its picture loaded afresh, both
// bag windows close and the title music comes back.
void FailMission(Game& game, Platform& platform);

// The frame step in battle: the spawn timer, the next group or wave, and the
// win once the last wave is empty.
void RunWaves(Game& game, Platform& platform);

}  // namespace gh
