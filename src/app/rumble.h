// The controller's rumble: a short, light pulse when the heroine is hit and
// when a bolt leaves her with no charges. It watches the battle from frame to
// frame, so the rules never learn that a controller exists.
#pragma once

namespace gh {

struct Game;
class Platform;

struct RumbleWatch {
  int heroineHp = 0;    // last frame's, in a battle
  int boltCharges = 0;  // slot 0's, while it holds the bolt
};

constexpr int kHitRumble = 40, kHitRumbleMs = 120;      // percent, milliseconds
constexpr int kEmptyRumble = 25, kEmptyRumbleMs = 80;

// After the frame's rules: pulses for what happened in it, unless the
// settings or --no-rumble turned it off.
void RunRumble(Game& game, Platform& platform);

}  // namespace gh
