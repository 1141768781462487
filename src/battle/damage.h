// What a shot's touch does to an actor: damage with its floating number and
// sound, and what becomes of the shot.
#pragma once

namespace gh {

struct Game;
class Platform;

// A damage amount from min to max inclusive; with max below min, min. The
// bolt's range grows with an enhancement level read from the save record, so
// the span is taken in 64 bits.
int RollDamage(Platform& platform, int min, int max);

// The share of `amount` that the heroine or the crystal takes: the whole of
// it unless the damage-taken assist is on.
int DamageTaken(const Game& game, int amount);

// Applies the touch of shot `shot` on actor `slot`.
void ApplyHit(Game& game, Platform& platform, int slot, int shot);

}  // namespace gh
