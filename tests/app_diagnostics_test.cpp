/*
 * Checks the text that the frame time meter and the developer readouts draw, by moving a fake
 * clock and the game state by hand and searching the recorded calls.
 */
#include <gtest/gtest.h>

#include "app/diagnostics.h"
#include "app/game.h"
#include "support/call_log_platform.h"

namespace gh {
namespace {

TEST(FrameTimeMeter, SilentForTheFirst59FramesThenShowsTheAverage) {
  auto game = NewGame();
  test::CallLogPlatform p;
  for (int frame = 0; frame < 120; ++frame) {
    p.now += 16;
    // Clearing the log keeps each check to its own frame; after the loop it holds only the last
    // one.
    p.calls.clear();
    DrawFrameTimeMeter(*game, p);
    const bool drew = p.Called("DrawText");
    // Frame 59 is the sixtieth call, the first with a full set of times to average.
    if (frame < 59) {
      EXPECT_FALSE(drew) << "frame " << frame;
    } else {
      ASSERT_TRUE(drew) << "frame " << frame;
    }
    game->app.frameCounter += 1;
  }
  // A steady 16 ms a frame gives 1000 / 16 = 62.5 frames a second.
  EXPECT_TRUE(p.Called("DrawText 0 0 ffffff 62.5FPS"));
  EXPECT_TRUE(p.Called("DrawText 0 10 ffffff 16ms"));
  EXPECT_TRUE(p.Called("SetBlendMode 2 140"));
}

TEST(DebugReadouts, OnlyInDeveloperModeTenOneLineEveryTenPixels) {
  auto game = NewGame();
  test::CallLogPlatform p;
  DrawDebugReadouts(*game, p);
  EXPECT_TRUE(p.calls.empty());
  game->app.developerMode = 10;
  game->world.actors[0].Lx = 420.5;
  game->world.tt = 7;
  DrawDebugReadouts(*game, p);
  EXPECT_TRUE(p.Called("DrawText 0 30 ffffff mode:0"));
  EXPECT_TRUE(p.Called("DrawText 0 50 ffffff Lx[0]:420.5"));
  EXPECT_TRUE(p.Called("DrawText 0 90 ffffff tt:7"));
  EXPECT_TRUE(p.Called("DrawText 0 110 ffffff curflag:0"));
}

}  // namespace
}  // namespace gh
