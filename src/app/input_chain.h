// What the game reads its input from: the backend's own keyboard, mouse and
// controller (or the autopilot in their place), with the controller mapped
// onto keys, buttons and the pointer.
#pragma once

#include <memory>
#include <optional>

#include "app/autopilot.h"
#include "platform/platform.h"

namespace gh {

struct Game;

struct InputChain {
  std::unique_ptr<InputSource> autopilot;  // when it plays
  std::unique_ptr<InputSource> pad;        // the source the platform reads
};

// Sets the chain as the platform's input source; it must outlive that use.
InputChain ConnectInput(const Game& game, Platform& platform,
                        std::optional<AutopilotOptions> autopilot);

}  // namespace gh
