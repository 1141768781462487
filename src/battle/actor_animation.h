// Animation counters of live actors, and the frames at which the monsters'
// blows and the large monster's tongue are released.
#pragma once

namespace gh {

struct Game;
class Platform;

// One tick: a new picture every `ticksPerFrame` ticks, back to the first
// after `frameCount` pictures.
void CycleAnimation(Game& game, int slot, int ticksPerFrame, int frameCount);

// Standing and walking cycles, the tongue wind-up and the two monster swings,
// creating the swing and tongue shots at their fixed frames.
void AnimateActor(Game& game, Platform& platform, int slot);

// A new monster rises from the ground in two phases (61 frames in all) before
// it may act; a 150-frame limit ends it in any case.
void AdvanceEmerging(Game& game, int slot);

}  // namespace gh
