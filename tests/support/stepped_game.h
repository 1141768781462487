// A headless game that a test advances frame by frame and looks at between,
// its input read as a run of the game reads it (the controller mapped on).
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/game.h"
#include "app/input_chain.h"
#include "app/main_loop.h"
#include "platform/backends.h"
#include "platform/script.h"

namespace gh::test {

struct SteppedGame {
  explicit SteppedGame(const std::string& scriptText, int mission = -1) {
    std::string error;
    EXPECT_TRUE(ParseScript(scriptText, "script", script, error)) << error;
    HeadlessOptions options;
    options.frames = 100000;
    options.script = &script;
    platform = CreateHeadlessPlatform(options);
    game = NewGame();
    input = ConnectInput(*game, *platform, std::nullopt);
    CommandLine cl;
    cl.headless = true;
    cl.mission = mission;
    EXPECT_EQ(StartSession(*game, *platform, cl), 0);
  }
  // Runs main-loop passes until frame `frame` has been played.
  void RunThrough(int frame) {
    while (platform->CurrentFrame() < frame) {
      platform->PumpMessages();
      RunMainLoopPass(*game, *platform);
    }
  }
  int SoundsPlayed(int id) const {
    const auto& log = platform->SoundLog();
    return int(std::count_if(log.begin(), log.end(), [id](const SoundEvent& e) { return e.id == id; }));
  }

  // In this order: the platform reads the script and the input chain.
  Script script;
  std::unique_ptr<Game> game;
  InputChain input;
  std::unique_ptr<Backend> platform;
};

}  // namespace gh::test
