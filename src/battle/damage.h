// What a shot's touch does to an actor: damage with its floating number and
// sound, and what becomes of the shot.
#pragma once

namespace gh {

struct Game;
class Platform;

// Applies the touch of shot `shot` on actor `slot`.
void ApplyHit(Game& game, Platform& platform, int slot, int shot);

}  // namespace gh
