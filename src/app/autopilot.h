// The autopilot: a developer input source that plays a battle through the
// same per-frame input a player gives (pointer, buttons, keys). It reads the
// game's state only to decide what to press.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace gh {
struct Game;

// An input source that decides once a main-loop pass (the first time it is
// asked in a pass, counted by the game's frame counter) what the player would
// hold. Set it as the platform's input source; it must outlive that use.
std::unique_ptr<InputSource> MakeAutopilot(const Game& game);
}  // namespace gh
