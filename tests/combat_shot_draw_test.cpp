/*
 * Checks what DrawShot puts on screen for bolts, effects, tongue parts, the warning line and the
 * portal. Each test places a shot in the world, draws it by index and compares the shapes the fake
 * platform recorded, in drawing order. Positions are world coordinates less the camera, cut to
 * whole pixels. The recorded lists grow from call to call, so a test that draws repeatedly either
 * clears them or picks its entries by index.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/sheet_ids.h"
#include "battle/monster_codes.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"
#include "combat_fake_platform.h"
#include "render/shot_draw.h"

namespace gh {
namespace {

using combat_test::AddActor;
using combat_test::AddShot;
using combat_test::FakePlatform;

struct ShotDraw_ : ::testing::Test {
  std::unique_ptr<Game> game = combat_test::NewBattleGame();
  World& w = game->world;
  FakePlatform platform;
  void SetUp() override {
    // The fractions matter: a shot at 300, 400 lands at 49.5, 99.75, and the expected 49, 99 show
    // truncation where rounding would give 50, 100.
    w.cameraX = 250.5;
    w.cameraY = 300.25;
  }
};

// Draws at life 15 and 14 out of 15 leave nothing. At 13 the shadow is recorded before the body,
// so the bolt lies on top of it.
TEST_F(ShotDraw_, ABoltShowsFromItsThirdFrameWithItsShadowBelow) {
  Shot& bolt = AddShot(w, kShotBolt, 0, 300, 400);
  bolt.maxLife = 15;
  for (int life : {15, 14}) {
    bolt.life = life;
    DrawShot(*game, platform, 0);
  }
  EXPECT_TRUE(platform.rects.empty());
  bolt.life = 13;
  DrawShot(*game, platform, 0);
  ASSERT_EQ(platform.rects.size(), 2u);
  const combat_test::DrawnRect& shadow = platform.rects[0];
  EXPECT_EQ(shadow.srcX, 40);
  EXPECT_EQ(shadow.srcY, 16);
  EXPECT_EQ(shadow.x, 49);   // trunc(300 - 250.5)
  EXPECT_EQ(shadow.y, 117);  // trunc(400 - 300.25 + 18)
  EXPECT_EQ(shadow.blendMode, 1);
  EXPECT_EQ(shadow.blendParam, 100);
  EXPECT_EQ(shadow.handle, SheetEffects);
  const combat_test::DrawnRect& body = platform.rects[1];
  EXPECT_EQ(body.srcX, 0);
  EXPECT_EQ(body.y, 99);
  EXPECT_EQ(body.blendMode, 0);
}

struct CellCase {
  int kind, facing, frame;
  int srcX, srcY, w, h, x, y, sheet;
};

TEST_F(ShotDraw_, EffectsAndTheTongueByFrameAndFacing) {
  // The place is 49.5, 99.75 plus an offset for kind and facing, then truncated: the impact moves
  // by -4, -4 to 45.5, 95.75, giving 45, 95. Frame 2 of the 16-wide impact starts at 2 * 16 = 32,
  // and frame 3 of the 8-wide fizzle at 24.
  const CellCase cases[] = {
      {kShotImpact, 0, 2, 32, 64, 16, 16, 45, 95, SheetEffects},
      {kShotFizzle, 0, 3, 24, 16, 8, 8, 49, 99, SheetEffects},
      {kShotTongueTip, 0, 0, 336, 474, 32, 26, 45, 95, SheetBrute},
      {kShotTongueTip, 2, 0, 336, 576, 32, 24, 45, 89, SheetBrute},
      {kShotTongueTip, 7, 0, 336, 856, 32, 24, 49, 99, SheetBrute},
      {kShotTongueSegment, 4, 0, 336, 672, 32, 26, 49, 95, SheetBrute},
      {kShotTongueSegment, 6, 0, 336, 784, 32, 16, 49, 91, SheetBrute},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " facing " << c.facing);
    // Rectangles of earlier cases must go, since the size and rects[0] below are meant for this
    // case alone.
    platform.rects.clear();
    w.tt = 0;
    Shot& s = AddShot(w, c.kind, 0, 300, 400);
    s.facing = c.facing;
    s.animFrame = c.frame;
    DrawShot(*game, platform, 0);
    ASSERT_EQ(platform.rects.size(), 1u);
    const combat_test::DrawnRect& r = platform.rects[0];
    EXPECT_EQ(r.srcX, c.srcX);
    EXPECT_EQ(r.srcY, c.srcY);
    EXPECT_EQ(r.w, c.w);
    EXPECT_EQ(r.h, c.h);
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
    EXPECT_EQ(r.handle, c.sheet);
    EXPECT_EQ(r.blendMode, 0);
  }
}

TEST_F(ShotDraw_, TheWarningLineFollowsTheHeroineAsSheMoves) {
  Actor& brute = AddActor(w, kBrute, -1, 400, 400);
  (void)brute;
  Actor& h = w.actors[0];
  Shot& line = AddShot(w, kShotWarningLine, -1, 400, 400);
  // The owner is an index into the actors: the heroine has slot 0, so the brute just added is 1.
  line.owner = 1;
  line.aux = 0;
  line.z = 200;
  h.Lx = 400;
  h.Ly = 500;  // straight below: the bar points down
  DrawShot(*game, platform, 0);
  h.Lx = 260;
  // Standing 8 above the brute's y gives a level bar, because the points aimed from and aimed at
  // sit at different heights on the two actors.
  h.Ly = 392;  // then straight to the left
  DrawShot(*game, platform, 0);
  ASSERT_EQ(platform.lines.size(), 2u);
  const combat_test::DrawnLine& down = platform.lines[0];
  // The bar starts 14, 14 from the brute's position, but its far end is 140 away from 404, 408:
  // 404, 548 when it points down and 264, 408 when it points left.
  EXPECT_EQ(down.x1, int(414 - 250.5));
  EXPECT_EQ(down.y1, int(414 - 300.25));
  EXPECT_EQ(down.x2, int(404 - 250.5));
  EXPECT_EQ(down.y2, int(548 - 300.25));
  EXPECT_EQ(down.thickness, 12);
  EXPECT_EQ(down.color, Platform::MakeColor(200, 0, 0));
  EXPECT_EQ(down.blendMode, 2);
  EXPECT_EQ(down.blendParam, 120);
  const combat_test::DrawnLine& left = platform.lines[1];
  EXPECT_EQ(left.x2, int(404 - 140 - 250.5));
  EXPECT_EQ(left.y2, int(408 - 300.25));
  EXPECT_DOUBLE_EQ(line.angle, 0);  // the drawing keeps the angle it took
}

TEST_F(ShotDraw_, ThePortalIsAWhiteRing48Across) {
  AddShot(w, kShotPortal, 0, 300, 400);
  DrawShot(*game, platform, 0);
  // The recorded value is the radius, half of the 48 across.
  EXPECT_EQ(platform.circles, std::vector<int>{24});
  EXPECT_TRUE(platform.rects.empty());
}

}  // namespace
}  // namespace gh
