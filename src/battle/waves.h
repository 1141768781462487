// The waves of a battle, by the mission table, and the rule that wins a mission.
#pragma once

#include "battle/missions.h"

namespace gh {

struct Game;
class Platform;
struct World;

// Mission `qid`'s wave `wave`, or nullptr past its last wave or outside the table.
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
