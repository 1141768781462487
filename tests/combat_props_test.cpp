/*
 * Checks how the crystal prop shimmers, breaks and takes hits, by calling UpdateProps and
 * HitPropsWithShot on a fresh battle game and reading the world back. UpdateProps runs the
 * animation and, once the hit points fall below 100, a break that ends the battle as lost.
 * HitPropsWithShot tests one shot, named by its index in the shot table, against the props. The
 * fake platform feeds the random draws and records the sounds, so damage and noise can be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include "battle/prop_codes.h"
#include "battle/props.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"
#include "combat_fake_platform.h"

namespace gh {
namespace {

using combat_test::AddShot;
using combat_test::FakePlatform;

struct Crystal_ : ::testing::Test {
  std::unique_ptr<Game> game = combat_test::NewBattleGame();
  World& w = game->world;
  FakePlatform platform;
  Prop* crystal = nullptr;

  void SetUp() override {
    crystal = CreateProp(w);
    crystal->kind = kCrystalProp;
    crystal->hp = crystal->maxHp = 30000;
    crystal->x = crystal->y = 500;
    w.actors[0].Lx = w.actors[0].Ly = 450;
  }
  void Update(int n = 1) {
    for (int i = 0; i < n; ++i) UpdateProps(*game, platform);
  }
};

// Six frames of 11 updates make a cycle of 66: 11 updates reach frame 1, and 55 more wrap both the
// frame and its tick to 0.
TEST_F(Crystal_, ShimmersThroughSixFramesElevenUpdatesEach) {
  Update(11);
  EXPECT_EQ(crystal->animFrame, 1);
  Update(55);
  EXPECT_EQ(crystal->animFrame, 0);
  EXPECT_EQ(crystal->animTick, 0);
}

// The limit is strict: 100 still shimmers, 99 starts the break, and the same update clears the hit
// points to 0.
TEST_F(Crystal_, AtOneHundredItShimmersAtNinetyNineItBreaks) {
  crystal->hp = 100;
  Update();
  EXPECT_EQ(crystal->status, 0);
  crystal->hp = 99;
  Update();
  EXPECT_EQ(crystal->status, kPropBreaking);
  EXPECT_EQ(crystal->hp, 0);
}

// The update that finds the hit points low is the first of the 105, so 104 leave the crystal on
// frame 5 and one more removes it.
TEST_F(Crystal_, TheBreakEndsIn105FramesAndFailsTheMissionWithHerDeathFromFrameZero) {
  Actor& h = w.actors[0];
  h.animFrame = 5;  // mid-walk
  h.animTick = 4;
  w.openBag = {0, 3};
  game->ui.eventSheetState = 10;
  crystal->hp = 50;
  Update(104);
  EXPECT_EQ(crystal->kind, kCrystalProp);
  EXPECT_EQ(crystal->animFrame, 5);
  EXPECT_EQ(w.battleResult, 0);
  Update();
  EXPECT_EQ(crystal->kind, 0);
  EXPECT_EQ(crystal->status, 0);
  EXPECT_EQ(w.battleResult, 1);
  EXPECT_EQ(h.hp, 0);
  EXPECT_EQ(h.status, 99);
  EXPECT_EQ(h.deathTimer, 51);
  EXPECT_EQ(h.animFrame, 0);
  EXPECT_EQ(h.animTick, 0);
  EXPECT_EQ(w.openBag[0], -1);
  EXPECT_EQ(w.openBag[1], -1);
  EXPECT_EQ(game->ui.eventSheetState, 0);
  EXPECT_EQ(platform.looped, std::vector<int>{144});
  // Ten more updates after the end must not start the looped sound again.
  Update(10);
  EXPECT_EQ(platform.looped.size(), 1u);
}

struct BoltCase {
  double heroineX;
  double dx, dy;  // bolt relative to the crystal
  bool bursts;
};

// Moving her from x 200 to 199 takes the x distance from 300 to 301 and turns a pass into a burst.
// Her y stays at 450, so the straight-line distance would already be about 304 at x 200; that is
// not what the limit measures.
TEST_F(Crystal_, BoltsPassTheCrystalNearTheHeroineAndBurstOnItFarAway) {
  const BoltCase cases[] = {
      {450, 10, 0, false},  // within 300 of her: her bolts fly through
      {199, 10, 0, true},   {200, 10, 0, false},
      {150, 0, -3, true},   {150, 24, 5, true},   {150, 5, 10, true},
      {150, 20, 10, true},  {150, 12, 8, false},  // between the two lower boxes
      {150, 25, 0, false},  {150, 10, -3.5, false},
  };
  for (const BoltCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.heroineX << " " << c.dx << "," << c.dy);
    w.tt = 0;
    w.actors[0].Lx = c.heroineX;
    // Each case's bolt must land in slot 0, the index handed to HitPropsWithShot.
    Shot& bolt = AddShot(w, kShotBolt, 0, 500 + c.dx, 500 + c.dy);
    HitPropsWithShot(*game, platform, 0);
    EXPECT_EQ(bolt.kind, c.bursts ? kShotImpact : kShotBolt);
    if (c.bursts) {
      EXPECT_EQ(bolt.life, 3);
    }
  }
}

// For a swing, anchorY holds the hits it has left: still 1 afterwards means the breaking crystal
// did not use it up.
TEST_F(Crystal_, ABreakingCrystalStopsNothing) {
  crystal->status = kPropBreaking;
  crystal->hp = 0;
  w.actors[0].Lx = 450;
  Shot& swing = AddShot(w, kShotSerpentSwing, -1, 510, 494);
  swing.anchorY = 1;
  swing.damageMin = swing.damageMax = 500;
  HitPropsWithShot(*game, platform, 0);
  EXPECT_EQ(swing.anchorY, 1);
  EXPECT_TRUE(platform.played.empty());
}

struct SwingCase {
  int kind;
  double dx, dy;
  int hits;
};

TEST_F(Crystal_, ASerpentsSwingHurtsItFromEverySideAndTheLargeMonstersDoesNot) {
  const SwingCase cases[] = {
      {kShotSerpentSwing, -3, 0, 1},   // from the left
      {kShotSerpentSwing, 22, 8, 1},   // from the right
      {kShotSerpentSwing, 6, -22, 1},  // from above
      {kShotSerpentSwing, 34, -6, 1},  {kShotSerpentSwing, 34.1, -6, 0},
      {kShotBruteSwing, 10, -6, 0},
  };
  for (const SwingCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " at " << c.dx << "," << c.dy);
    auto g = combat_test::NewBattleGame();
    Prop* p = CreateProp(g->world);
    p->kind = kCrystalProp;
    p->hp = 30000;
    p->x = p->y = 500;
    Shot& swing = AddShot(g->world, c.kind, -1, 500 + c.dx, 500 + c.dy);
    swing.anchorY = 1;
    swing.damageMin = 600;
    swing.damageMax = 1100;
    FakePlatform fp;
    // The first draw is added to damageMin, 600 + 200 = 800, and the second becomes the drift of
    // the floating number.
    fp.randoms = {200, 1};
    HitPropsWithShot(*g, fp, 0);
    HitPropsWithShot(*g, fp, 0);  // its one hit is spent
    EXPECT_EQ(p->hp, 30000 - 800 * c.hits);
    // With parentheses this is c.hits copies of 143, so a miss expects an empty list; braces would
    // make a list of two elements.
    EXPECT_EQ(fp.played, std::vector<int>(c.hits, 143));
    EXPECT_EQ(g->ui.texts.floatCount, c.hits);
    if (c.hits) {
      EXPECT_EQ(g->ui.texts.floatKind[0], 10);
      EXPECT_EQ(g->ui.texts.floatValue[0], 800);
      EXPECT_DOUBLE_EQ(g->ui.texts.floatX[0], 510);
      EXPECT_DOUBLE_EQ(g->ui.texts.floatY[0], 496);
      EXPECT_EQ(g->ui.texts.floatDrift[0], 1);
    }
  }
}

}  // namespace
}  // namespace gh
