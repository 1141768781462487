// The camera's look-ahead and drift, the ground and the arena's edge lines.
#include <gtest/gtest.h>

#include "app/game.h"
#include "app/sheet_ids.h"
#include "battle/actor_kinds.h"
#include "render/camera_terrain.h"
#include "support/recording_platform.h"

namespace gh {
namespace {

// Checks the camera's position, the pointer's pull on it, the ground decals and the arena's edge
// lines. The fixture puts the heroine in slot 0 at (420, 420) on a 660 by 660 map and places the
// camera once. That order matters, because the look-ahead depends on where the camera already is
// and the lines are recorded relative to it. Tests that move the heroine therefore place the
// camera again before drawing, unless they mean to keep it still.
class Camera : public ::testing::Test {
 protected:
  void SetUp() override {
    test::HandlesAreIds(*game);
    game->ui.scene = Battle;
    World& w = game->world;
    w.mapWidth = w.mapHeight = 660;
    Actor* heroine = CreateActor(w);
    heroine->kind = kHeroine;
    heroine->Lx = heroine->Ly = 420;
    PlaceCamera(*game);  // no look-ahead yet: she stands at screen (148, 105)
  }
  World& W() { return game->world; }

  std::unique_ptr<Game> game = NewGame();
  test::RecordingPlatform platform;
};

TEST_F(Camera, TheViewLeadsAThirdOfTheWayTowardThePointerWithinLimits) {
  struct Case {
    int mouseX, mouseY;
    double lookX, lookY;
  };
  // The lead is a third of the distance from the pointer to (156, 113), which is 8 right of and 8
  // below the heroine's screen point. A pointer at (186, 83) gives (156 - 186) / 3 = -10 and (113
  // - 83) / 3 = 10.
  for (const Case c : {Case{156, 113, 0, 0}, Case{186, 83, -10, 10}, Case{320, 240, -164.0 / 3, -127.0 / 3},
                       Case{0, 0, 52, 113.0 / 3}}) {
    W().mouseX = c.mouseX;
    W().mouseY = c.mouseY;
    UpdateLookAhead(*game);
    EXPECT_DOUBLE_EQ(W().lookX, c.lookX);
    EXPECT_DOUBLE_EQ(W().lookY, c.lookY);
  }
  // Far off to one side the lead stops at its limits.
  W().cameraX = -1000;
  W().cameraY = -1000;
  W().mouseX = 0;
  W().mouseY = 0;
  // With the camera at -1000 she is at screen x 1420, so the unlimited lead would be 1428 / 3 =
  // 476; it stops at 150, and at 100 vertically.
  UpdateLookAhead(*game);
  EXPECT_DOUBLE_EQ(W().lookX, 150);
  EXPECT_DOUBLE_EQ(W().lookY, 100);
  W().cameraX = 2000;
  W().cameraY = 2000;
  UpdateLookAhead(*game);
  EXPECT_DOUBLE_EQ(W().lookX, -150);
  EXPECT_DOUBLE_EQ(W().lookY, -100);
  PlaceCamera(*game);
  // The lead is subtracted from the camera position, so a lookX of -150 moves the view 150 to the
  // right: 272 + 150 = 422.
  EXPECT_DOUBLE_EQ(W().cameraX, 420 - 148 + 150);
  EXPECT_EQ(W().cameraXi, 422);
}

TEST_F(Camera, AFailingMissionLetsTheLeadDriftBackIntoABandAboveZero) {
  // With this result set, each PlaceCamera call moves both leads by 2.2 toward the band, from
  // either side.
  W().battleResult = 1;
  W().lookX = 100;
  W().lookY = -100;
  PlaceCamera(*game);
  EXPECT_DOUBLE_EQ(W().lookX, 97.8);
  EXPECT_DOUBLE_EQ(W().lookY, -97.8);
  // About 47 steps bring -100 up into the band, so 200 calls also show that the lead stays there.
  // The band from 2.5 to 4.7 is as wide as one step, so a step down from above it cannot jump past
  // it.
  for (int i = 0; i < 200; ++i) {
    PlaceCamera(*game);
    ASSERT_GE(W().lookX, 2.5 - 1e-9);
  }
  for (double look : {W().lookX, W().lookY}) {
    EXPECT_GE(look, 2.5 - 1e-9);
    EXPECT_LE(look, 4.7 + 1e-9);
  }
}

TEST_F(Camera, TheGroundIsOneBoxAndFourLayersOfFourHundredDecals) {
  DrawGround(*game, platform);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].color, Platform::MakeColor(40, 45, 40));
  // Four layers of 20 by 20 cells. Within a layer j runs fastest, which is why cell (3, 4) is at
  // index 3 * 20 + 4.
  ASSERT_EQ(platform.images.size(), 1600u);
  // Layer 1 first, its cell (i, j) = (3, 4) at 110 spacing, 50 up.
  const auto& decal = platform.images[3 * 20 + 4];
  EXPECT_EQ(decal.srcX, 240);
  EXPECT_EQ(decal.x, 330 - W().cameraXi);
  EXPECT_EQ(decal.y, 440 - W().cameraYi - 50);
  EXPECT_EQ(platform.images[1599].srcX, 0);
  EXPECT_EQ(platform.images[1599].handle, SheetTerrain);
}

TEST_F(Camera, EdgeLinesShowOnlyNearTheirEdge) {
  struct Case {
    double x, y;
    int lines;
  };
  // A 660 map: the top line needs y <= 470, the left x <= 480, the bottom
  // y >= 430 and the right x >= 420.
  for (const Case c : {Case{300, 470, 3}, Case{300, 471, 2}, Case{500, 300, 2},
                       Case{450, 450, 4}, Case{419, 429, 2}}) {
    W().actors[0].Lx = c.x;
    W().actors[0].Ly = c.y;
    // The camera follows the heroine's new position, and the old records are dropped so that the
    // count covers this case alone. At (300, 470) the top, left and bottom lines qualify, which
    // makes 3.
    PlaceCamera(*game);
    platform.ClearRecords();
    DrawEdgeLines(*game, platform);
    EXPECT_EQ(int(platform.lines.size()), c.lines) << c.x << "," << c.y;
    for (const auto& line : platform.lines) {
      EXPECT_EQ(line.blendMode, 2);
      EXPECT_EQ(line.blendParam, 40);
      EXPECT_EQ(line.color, Platform::MakeColor(50, 110, 80));
    }
  }
}

TEST_F(Camera, TheTopLineRunsAlongY252AroundTheHeroine) {
  W().actors[0].Lx = 300;
  W().actors[0].Ly = 470;
  PlaceCamera(*game);
  DrawEdgeLines(*game, platform);
  // top (y 470 <= 470), left (x 300 <= 480) and bottom (y 470 >= 430).
  ASSERT_EQ(platform.lines.size(), 3u);
  const auto& top = platform.lines[0];
  EXPECT_EQ(top.y1, 252 - W().cameraYi);
  EXPECT_EQ(top.x1, 244 - W().cameraXi);  // span starts at 240, plus 4
  EXPECT_EQ(top.x2, 550 - W().cameraXi);
  const auto& left = platform.lines[1];
  EXPECT_EQ(left.x1, 243 - W().cameraXi);
  EXPECT_EQ(left.y1, 252 - W().cameraYi);
  EXPECT_EQ(left.y2, 680 - W().cameraYi);  // capped at the map's height + 20

  // One past the top line's limit. The camera is left where it was, so 252 - cameraYi is still
  // where that line would appear.
  W().actors[0].Ly = 471;
  platform.ClearRecords();
  DrawEdgeLines(*game, platform);
  ASSERT_EQ(platform.lines.size(), 2u);
  for (const auto& line : platform.lines) {
    if (line.y1 == line.y2) {
      EXPECT_NE(line.y1, 252 - W().cameraYi);  // the bottom one only
    }
  }
}

}  // namespace
}  // namespace gh
