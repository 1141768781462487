// The heroine's skill bar: counters kept every frame, and casting.
#pragma once

#include "battle/world.h"

namespace gh {

struct Game;
class Platform;

// Recharge timers run down; the bolt's magazine refills at once when the
// reload that its last charge started has run out; the slide regains one
// charge per reload.
void UpkeepSkillBar(Game& game);

// Slot 0 fires on the left button, slot 1 on Space; a triggered slot casts
// when its recharge has run out and it has a charge. Nothing is cast while the
// heroine is busy (dying, sliding, held).
void CastSkills(Game& game, Platform& platform);

// Bar upkeep then casting, as one battle step.
void RunSkillBar(Game& game, Platform& platform);

// Where a bolt leaves her hand, by aim code and alternate shot.
struct MuzzleOffset {
  int x, y;
};
MuzzleOffset BoltMuzzle(int aimCode, int alternate);

}  // namespace gh
