// The defended crystal: its shimmer, its break, and the blows it takes.
#pragma once

#include "battle/world.h"

namespace gh {

struct Game;
class Platform;

// Tests shot `shot` against every prop: a serpent's swing hurts the crystal,
// a bolt may burst on it.
void HitPropsWithShot(Game& game, Platform& platform, int shot);

// The frame step in battle: the crystal's shimmer and its break.
void UpdateProps(Game& game, Platform& platform);

}  // namespace gh
