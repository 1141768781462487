// The autopilot: a developer input source that plays the game through the
// same per-frame input a player gives (pointer, buttons, keys). It reads the
// game's state only to decide what to press.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace gh {
struct Game;

struct AutopilotOptions {
  // False: it plays the battle on the screen and nothing else (`--mission`).
  // True: it plays the campaign from the title until the last mission of the table is won.
  bool campaign = false;
  // In a campaign, no battle is started from this frame on (0: no limit);
  // it finishes the one under way and stays on the base screen.
  int campaignFrameLimit = 0;
  // It plays with the controller's sticks and buttons instead of keys and
  // mouse; the pad mapping turns them into the game's input.
  bool throughPad = false;
};

// An input source that decides once a main-loop pass (the first time it is
// asked in a pass, counted by the game's frame counter) what the player would
// hold. Set it as the platform's input source; it must outlive that use.
std::unique_ptr<InputSource> MakeAutopilot(const Game& game, AutopilotOptions options = {});
}  // namespace gh
