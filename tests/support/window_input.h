// A fixture for the battle windows: one frame is input sampling, the window
// steps and, when a test asks for it, the player's commands, which must not
// see a press a window took.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "app/game.h"
#include "battle/commands.h"
#include "input/input_sampling.h"
#include "support/recording_platform.h"
#include "ui/drop_tooltip.h"
#include "ui/windows.h"

namespace gh::test {

class WindowInput : public ::testing::Test {
 protected:
  void Frame(int x, int y, int buttons = 0, bool battle = false) {
    platform.buttons = buttons;
    game->world.mouseX = x;
    game->world.mouseY = y;
    SampleInput(*game, platform);
    RunWindowInput(*game, platform);
    if (!battle) return;
    HoverDrops(*game);
    PlaceDropTooltip(*game);
    RunPlayerCommands(*game, platform);
  }
  // The pointer rests, presses for one frame and lets go.
  void Click(int x, int y, bool battle = false) {
    Frame(x, y, 0, battle);
    Frame(x, y, kMouseLeft, battle);
    Frame(x, y, 0, battle);
  }

  std::unique_ptr<Game> game = NewGame();
  RecordingPlatform platform;
};

}  // namespace gh::test
