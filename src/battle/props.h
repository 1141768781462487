// The defended crystal: its shimmer, its break, and the blows it takes.
#pragma once

namespace gh {

struct Game;
class Platform;

constexpr int kPropBreaking = 99;

// Tests shot `shot` against every prop: a serpent's swing hurts the crystal,
// a bolt may burst on it.
void HitPropsWithShot(Game& game, Platform& platform, int shot);

// UpdateProps is declared with the other frame steps in battle/combat.h.

}  // namespace gh
