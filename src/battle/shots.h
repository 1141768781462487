// Shots and effects: the heroine's bolts, the monsters' swings, the large
// monster's tongue and warning line, the exit portal and the short effects.
#pragma once

#include "battle/world.h"

namespace gh {

// The shot kinds are named with the tables in battle/world.h.

// The tongue comes out and goes back in steps of this many pixels.
constexpr double kTongueStep = 13.0;

struct Game;
class Platform;

// The frame step in battle: every shot flies, animates, hits props and ends.
void UpdateShots(Game& game, Platform& platform);

}  // namespace gh
