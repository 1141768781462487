/*
 * Steps shots through UpdateShots and checks how they move, age, change into another kind or end.
 * An ended shot stays in its slot with kind 0 after the update, so the tests can go on reading it
 * through the same reference. The tongue is the most involved case: a tip walks out leaving
 * segments behind, then takes them back, pulling the heroine along if ApplyHit caught her. The tip
 * and the warning line name their monster by actor index and write back into that actor when their
 * time is over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/actor_codes.h"
#include "battle/damage.h"
#include "battle/monster_codes.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"
#include "combat_fake_platform.h"

namespace gh {
namespace {

using combat_test::AddActor;
using combat_test::AddShot;
using combat_test::FakePlatform;

struct Shots_ : ::testing::Test {
  std::unique_ptr<Game> game = combat_test::NewBattleGame();
  World& w = game->world;
  FakePlatform platform;

  void Update(int n = 1) {
    for (int i = 0; i < n; ++i) UpdateShots(*game, platform);
  }
  int CountKind(int kind) const {
    int n = 0;
    for (int i = 0; i < w.tt; ++i) n += w.shots[i].kind == kind;
    return n;
  }
};

// Each update moves the bolt by 4, so 15 updates cover 60, from 300 to 240. The 16th turns it into
// a fizzle on the spot, and that update is the first of the 16 counted below.
TEST_F(Shots_, ABoltFlies60PixelsOnALifeOf15ThenFizzlesFor16Frames) {
  Shot& bolt = AddShot(w, kShotBolt, 0, 300, 300);
  bolt.life = bolt.maxLife = 15;
  bolt.angle = 0;  // steps toward -x
  Update(15);
  EXPECT_EQ(bolt.kind, kShotBolt);
  EXPECT_DOUBLE_EQ(bolt.x, 240);
  EXPECT_DOUBLE_EQ(bolt.y, 300);
  int frames = 0;
  // The cap of 100 makes a shot that does not go away show up as a wrong count and not as a hang.
  do {
    Update();
    ++frames;
    if (frames == 1) {
      EXPECT_EQ(bolt.kind, kShotFizzle);
      EXPECT_DOUBLE_EQ(bolt.x, 240);
    }
  } while (bolt.kind != 0 && frames < 100);
  EXPECT_EQ(frames, 16);
}

// Alive after 4 + 7 = 11 updates and gone on the 12th: three frames of four updates.
TEST_F(Shots_, EffectsPlayTheirFramesFourUpdatesEach) {
  Shot& impact = AddShot(w, kShotImpact, 0, 300, 300);
  impact.life = 3;
  Update(4);
  EXPECT_EQ(impact.animFrame, 1);
  Update(7);
  EXPECT_EQ(impact.kind, kShotImpact);
  Update(1);
  EXPECT_EQ(impact.kind, 0);
}

// With a hit left the swing survives 1 + 4 = 5 updates and ends on the 6th; with anchorY at 0 it
// goes on the very next update.
TEST_F(Shots_, ASwingEndsOnItsSecondFrameOrWhenItsHitIsSpent) {
  Shot& swing = AddShot(w, kShotSerpentSwing, -1, 300, 300);
  swing.anchorY = 1;
  Shot& spent = AddShot(w, kShotBruteSwing, -1, 300, 300);
  spent.anchorY = 0;
  Update(1);
  EXPECT_EQ(spent.kind, 0);
  Update(4);
  EXPECT_EQ(swing.kind, kShotSerpentSwing);
  Update(1);
  EXPECT_EQ(swing.kind, 0);
}

TEST_F(Shots_, EndedShotsAskForCompactionOnceTheirLifeIsOut) {
  AddShot(w, kShotPortal, 0, 300, 300).life = 0;
  Update();
  EXPECT_EQ(w.shots[0].kind, 0);
  EXPECT_EQ(w.shotCompactPasses, 3);
  // 1000 is a marker: a slot that is already empty must not ask again, which would put 3 back.
  w.shotCompactPasses = 1000;
  Update();
  EXPECT_EQ(w.shotCompactPasses, 1000);
}

// The mark clears one update before the line goes: it is still 7 after 18 updates and 0 after 19
// with the line in place, and the 20th removes the line.
TEST_F(Shots_, TheWarningLineLastsNineteenFramesAndThenFreesItsOwnersMark) {
  Actor& brute = AddActor(w, kBrute, -1, 300, 300);
  brute.cooldowns[1] = 7;
  Shot& line = AddShot(w, kShotWarningLine, -1, 300, 300);
  line.life = line.maxLife = 19;
  line.owner = 1;
  Update(18);
  EXPECT_EQ(brute.cooldowns[1], 7);
  Update(1);
  EXPECT_EQ(brute.cooldowns[1], 0);
  EXPECT_EQ(line.kind, kShotWarningLine);
  Update(1);
  EXPECT_EQ(line.kind, 0);
}

struct TongueFixture : Shots_ {
  Actor* brute = nullptr;
  Shot* tip = nullptr;
  void SetUp() override {
    w.actors[0].Lx = 900;  // far from the tongue unless a test says otherwise
    brute = &AddActor(w, kBrute, -1, 300, 300);
    // Nonzero here and in melee[1], so that the reset to 0 at the tongue's end can be seen.
    brute->variant = 3;
    brute->melee[1] = 5;
    tip = &AddShot(w, kShotTongueTip, -1, 300, 300);
    tip->life = tip->maxLife = 250;
    tip->owner = 1;
    tip->facing = 2;
    tip->angle = 0;  // toward -x
  }
};

TEST_F(TongueFixture, ExtendsTenSegmentsEveryOtherFrameThenTakesThemBack) {
  int most = 0, frames = 0;
  double farthest = 300;
  while (tip->kind == kShotTongueTip && frames < 200) {
    Update();
    ++frames;
    most = std::max(most, CountKind(kShotTongueSegment));
    // The position counts only while the tip lives; an ended slot must not move the minimum.
    farthest = std::min(farthest, tip->kind ? tip->x : farthest);
  }
  EXPECT_EQ(most, 10);
  EXPECT_DOUBLE_EQ(farthest, 300 - 10 * kTongueStep);
  EXPECT_EQ(CountKind(kShotTongueSegment), 0);
  EXPECT_LT(frames, 250);
}

// The second update leaves a segment where the tip stood, at 300, and moves the tip one step on.
// The segment takes slot 1, after the tip in slot 0.
TEST_F(TongueFixture, SegmentsKeepTheTipsAngleFacingAndOwnerAndTakeTheirNumber) {
  Update(2);
  ASSERT_EQ(CountKind(kShotTongueSegment), 1);
  const Shot& seg = w.shots[1];
  EXPECT_EQ(seg.kind, kShotTongueSegment);
  EXPECT_DOUBLE_EQ(seg.x, 300);
  EXPECT_EQ(seg.facing, 2);
  EXPECT_EQ(seg.owner, 1);
  EXPECT_EQ(seg.team, -1);
  EXPECT_EQ(seg.aux, 1);
  EXPECT_EQ(seg.damageMin, 100);
  EXPECT_EQ(seg.damageMax, 100);
  // Spawned during the walk, so already updated in this frame.
  EXPECT_EQ(seg.life, 249);
  EXPECT_DOUBLE_EQ(tip->x, 300 - kTongueStep);
}

TEST_F(TongueFixture, ACatchPullsTheHeroineAlongAndTheEndFreesHerAndResetsTheOwner) {
  Actor& h = w.actors[0];
  // After 8 updates the tip has made four steps, which puts her 4 beyond it when the hit is
  // applied.
  h.Lx = 300 - 4 * kTongueStep - 4;
  h.Ly = 300;
  Update(8);  // four segments out
  ASSERT_EQ(CountKind(kShotTongueSegment), 4);
  ApplyHit(*game, platform, 0, 0);
  EXPECT_EQ(h.action, kActionHeld);
  EXPECT_EQ(h.lastHitOwner, 1);
  EXPECT_EQ(tip->stage, 1);
  platform.randoms = {40};
  std::vector<double> pulledTo;
  int frames = 0;
  while (tip->kind == kShotTongueTip && frames < 200) {
    double before = h.Lx;
    Update();
    ++frames;
    // Only frames that move her are noted. Each segment taken back brings her one step nearer, so
    // four segments give four places, from three steps out to 300 itself.
    if (h.Lx != before) pulledTo.push_back(h.Lx);
  }
  ASSERT_EQ(pulledTo.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(pulledTo[i], 300 - (3 - i) * kTongueStep);
  EXPECT_DOUBLE_EQ(h.Ly, 304);
  EXPECT_EQ(CountKind(kShotTongueSegment), 0);
  EXPECT_EQ(h.action, 0);
  EXPECT_EQ(brute->variant, 0);
  EXPECT_EQ(brute->melee[1], 0);
  EXPECT_EQ(brute->melee[0], 10);
  EXPECT_EQ(brute->cooldowns[1], 100);
}

// Each tip is due to leave a segment on the second update, yet the table stays at its capacity,
// and the first tip still takes its step.
TEST_F(Shots_, ATongueSegmentIntoAFullTableIsRefused) {
  AddActor(w, kBrute, -1, 300, 300);
  for (int i = 0; i < kShotCapacity; ++i) {
    Shot& s = AddShot(w, kShotTongueTip, -1, 300, 300);
    s.owner = 1;
  }
  ASSERT_EQ(w.tt, kShotCapacity);
  Update(2);
  EXPECT_EQ(w.tt, kShotCapacity);
  EXPECT_EQ(CountKind(kShotTongueSegment), 0);
  EXPECT_DOUBLE_EQ(w.shots[0].x, 300 - kTongueStep);
}

}  // namespace
}  // namespace gh
