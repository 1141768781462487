// The autopilot: a developer input source that plays a battle through the
// same per-frame input a player gives (pointer, buttons, keys). It reads the
// game's state only to decide what to press.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace gh {
struct Game;

// Wraps `inner`: every operation goes to it, except that keys, buttons and
// the pointer come from the autopilot's decision for the current frame.
std::unique_ptr<Platform> WrapWithAutopilot(std::unique_ptr<Platform> inner, const Game& game);
}  // namespace gh
