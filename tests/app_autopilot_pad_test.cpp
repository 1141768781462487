// The autopilot playing through the game controller: its sticks and buttons
// go through the pad mapping like a player's.
#include <gtest/gtest.h>

#include "app/headless_run.h"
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
  HeadlessRun run = RunThroughPad(900, -1);
  ASSERT_TRUE(run.game);
  EXPECT_EQ(run.game->ui.scene, Battle);
  EXPECT_EQ(run.game->world.QID, 0);
}

}  // namespace
}  // namespace gh
