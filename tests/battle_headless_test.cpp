// Whole frames of mission 1-1 on the headless backend, driven by input
// scripts as a player would.
#include <gtest/gtest.h>

#include "app/headless_run.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

// Runs in a fresh directory: no save record, so no enhancements.
using HeadlessBattle = test::InTempDir;

// Mission set-up runs in frame 0, after that frame's commands, so keys held
// from frame 1 on are the first to move her.
HeadlessRun Play(const std::string& script, int frames) {
  HeadlessRunOptions options;
  options.frames = frames;
  options.mission = 0;
  options.seed = 1;
  options.script = script;
  HeadlessRun run = RunHeadless(options);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  return run;
}

TEST_F(HeadlessBattle, HoldingDForSixtyFramesWalksHerNinetyPixelsRight) {
  HeadlessRun run = Play("0 mouse 156 113\n1 down D\n61 up D\n", 70);
  ASSERT_TRUE(run.game);
  const Actor& heroine = run.game->world.actors[0];
  EXPECT_DOUBLE_EQ(heroine.Lx, 420 + 90);
  EXPECT_DOUBLE_EQ(heroine.Ly, 420);
  EXPECT_EQ(heroine.walkFacing, 6);
}

TEST_F(HeadlessBattle, HoldingSpaceWithThePointerToHerLeftSlidesHerNinetyPixelsLeft) {
  // The view settles toward the pointer first (the lead shrinks to a third
  // each frame), so the pointer row is level with her when Space goes down.
  HeadlessRun run = Play("0 mouse 20 113\n30 down Space\n50 up Space\n", 75);
  ASSERT_TRUE(run.game);
  const World& w = run.game->world;
  const Actor& heroine = w.actors[0];
  EXPECT_DOUBLE_EQ(heroine.Lx, 420 - 90);
  EXPECT_NEAR(heroine.Ly, 420, 1e-9);
  EXPECT_EQ(heroine.action, 0);
  EXPECT_EQ(w.SkillSlot[1].charges, 1);
}

}  // namespace
}  // namespace gh
