// The autopilot playing through the game controller: its sticks and buttons
// go through the pad mapping like a player's.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/headless_run.h"
#include "battle/battle_result.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

// Run in a fresh directory: no save record of another test gives her upgrades.
using AutopilotPad = test::InTempDir;

HeadlessRun RunThroughPad(int frames, int mission) {
  HeadlessRunOptions options;
  options.frames = frames;
  options.mission = mission;
  options.seed = 1;
  options.autopilot = true;
  options.autopilotPad = true;
  HeadlessRun run = RunHeadless(options);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  return run;
}

TEST_F(AutopilotPad, WinsMissionOneOneWithTheSticksAndTriggers) {
  HeadlessRun run = RunThroughPad(1500, 0);
  ASSERT_TRUE(run.game);
  EXPECT_EQ(run.game->world.battleResult, kBattleWon);
  EXPECT_GE(run.game->world.actors[0].hp, 100);
  // It held no key and no mouse button: all went through the controller.
  EXPECT_EQ(run.input.autopilot->IsKeyDown(Key::W) | run.input.autopilot->MouseButtons(), 0);
  EXPECT_TRUE(run.input.autopilot->Pad().connected);
}

// From the title through the base menu, the mission list and the briefing
// into the first battle, steering the pointer with the stick.
TEST_F(AutopilotPad, ClicksThroughTheMenusIntoTheFirstBattle) {
  HeadlessRun run = RunThroughPad(200, -1);
  ASSERT_TRUE(run.game);
  EXPECT_EQ(run.game->ui.scene, Battle);
  EXPECT_EQ(run.game->world.QID, 0);
}

TEST(AutopilotPadCommandLine, PadIsAnOptionalWordAfterAutopilot) {
  struct Case {
    std::vector<std::string> args;
    bool pad;
  };
  const Case cases[] = {
      {{"--autopilot", "pad", "--mission", "0"}, true},
      {{"--autopilot=pad"}, true},
      {{"--autopilot", "keys"}, false},
      {{"--autopilot", "--mission", "0"}, false},
      {{"--autopilot"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(c.args, cl, error)) << error;
    EXPECT_TRUE(cl.autopilot);
    EXPECT_EQ(cl.autopilotPad, c.pad);
  }
  CommandLine bad, quiet;
  std::string error, noError;
  EXPECT_FALSE(ParseCommandLine({"--autopilot", "pads"}, bad, error));
  ASSERT_TRUE(ParseCommandLine({"--no-rumble"}, quiet, noError)) << noError;
  EXPECT_TRUE(quiet.noRumble);
}

}  // namespace
}  // namespace gh
