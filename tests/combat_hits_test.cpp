/*
 * Checks how shots hit actors, first in separate steps and then as a whole pass. ShotMayTouch
 * decides by kind, team and state, ShotTouches by position, and ApplyHit deals the damage, plays
 * the sound, adds the number and uses up the shot; TestShotHitsOnActor joins them for one actor
 * slot. Slot 0 holds the heroine, so actors added by a test start at slot 1. A shot carries its
 * own state between hits: `aux` is the slot it touched last and `anchorY` is what it has left to
 * pierce or hit.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "battle/actor_codes.h"
#include "battle/actor_kinds.h"
#include "battle/damage.h"
#include "battle/floating_text_kinds.h"
#include "battle/monster_codes.h"
#include "battle/shot_hits.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"
#include "combat_fake_platform.h"
#include "ui/floating_texts.h"

namespace gh {
namespace {

using combat_test::AddActor;
using combat_test::AddShot;
using combat_test::FakePlatform;

// `w` refers into `game`, so the order of the members matters. Tests also keep references from
// AddActor and AddShot while adding more entries, which requires that the tables never move an
// existing entry.
struct Hits_ : ::testing::Test {
  std::unique_ptr<Game> game = combat_test::NewBattleGame();
  World& w = game->world;
  FakePlatform platform;
};

// `stage` belongs to the shot; `action` and `status` belong to the actor.
struct MayTouchCase {
  const char* what;
  int shotKind, shotTeam, stage;
  int actorKind, actorTeam, action, status;
  int battleResult;
  bool touches;
};

TEST_F(Hits_, WhichShotsMayTouchWhichActors) {
  const MayTouchCase cases[] = {
      {"bolt on a monster", 1, 0, 0, kSerpent, -1, 0, 0, 0, true},
      {"swing on the heroine", 410, -1, 0, kHeroine, 0, 0, 0, 0, true},
      {"own team", 410, -1, 0, kSerpent, -1, 0, 0, 0, false},
      {"both teams 0 or more", 1, 0, 0, kSerpent, 3, 0, 0, 0, false},
      {"tongue looking for prey", 401, -1, 0, kHeroine, 0, 0, 0, 0, true},
      {"tongue that caught", 401, -1, 1, kHeroine, 0, 0, 0, 0, false},
      {"segment", 402, -1, 0, kHeroine, 0, 0, 0, 0, false},
      {"impact", 51, 0, 0, kSerpent, -1, 0, 0, 0, false},
      {"kind 199", 199, 0, 0, kSerpent, -1, 0, 0, 0, false},
      {"kind 200", 200, 0, 0, kSerpent, -1, 0, 0, 0, true},
      {"portal", 900, -1, 0, kHeroine, 0, 0, 0, 0, false},
      {"warning line", 403, -1, 0, kHeroine, 0, 0, 0, 0, true},
      {"sliding heroine", 410, -1, 0, kHeroine, 0, 14, 0, 0, false},
      {"held heroine", 410, -1, 0, kHeroine, 0, 401, 0, 0, true},
      {"companion", 410, -1, 0, kCompanion, -2, 0, 0, 0, false},
      {"emerging monster", 1, 0, 0, kSerpent, -1, 0, 1, 0, false},
      {"dying monster", 1, 0, 0, kSerpent, -1, 0, 99, 0, false},
      {"battle decided", 1, 0, 0, kSerpent, -1, 0, 0, 5, false},
  };
  for (const MayTouchCase& c : cases) {
    SCOPED_TRACE(c.what);
    Shot s;
    s.kind = c.shotKind;
    s.team = c.shotTeam;
    s.stage = c.stage;
    // The actor is tested as slot 5, so an `aux` of 0 keeps the rule about the last touched actor
    // from deciding a case.
    s.aux = 0;
    Actor a;
    a.kind = c.actorKind;
    a.team = c.actorTeam;
    a.action = c.action;
    a.status = c.status;
    // Written for each case, since the world is shared and a decided battle would otherwise carry
    // over into later rows.
    w.battleResult = c.battleResult;
    EXPECT_EQ(ShotMayTouch(w, s, a, 5), c.touches);
  }
}

TEST_F(Hits_, ABoltDoesNotTouchTheActorItTouchedLast) {
  Shot s;
  s.kind = kShotBolt;
  // `aux` holds an actor slot: slot 5 is refused, while the very same actor data passed as slot 6
  // is accepted.
  s.aux = 5;
  Actor a;
  a.kind = kSerpent;
  a.team = -1;
  EXPECT_FALSE(ShotMayTouch(w, s, a, 5));
  EXPECT_TRUE(ShotMayTouch(w, s, a, 6));
}

struct AreaCase {
  int shotKind, stage, actorKind;
  double dx, dy;  // shot position relative to the actor
  bool touches;
};

// Edges count as touching. The 410 case at (27, 11) tells a circle from a box: it lies 17 right of
// and 17 below the centre, inside a box of 24, but its distance is about 24.04, so it misses.
TEST_F(Hits_, TouchAreasByShotKindWithTheirEdges) {
  const AreaCase cases[] = {
      // box of the common monster and the heroine: x 4..18, y 0..16
      {1, 0, kSerpent, 4, 0, true},   {1, 0, kSerpent, 18, 16, true},
      {1, 0, kSerpent, 3.9, 8, false}, {1, 0, kSerpent, 11, 16.1, false},
      // the large monster's box is wider: x 1..21, y -3..19
      {1, 0, kBrute, 1, -3, true},    {1, 0, kBrute, 21, 19, true},
      {1, 0, kBrute, 0.9, 8, false},  {1, 0, kBrute, 21.1, 8, false},
      {403, 0, kHeroine, 18, 16, true}, {403, 0, kHeroine, 19, 16, false},
      // circles: 410 (10, -6) r 24; 400 (10, -6) r 26; 401 (4, 0) r 18
      {410, 0, kHeroine, 34, -6, true}, {410, 0, kHeroine, 34.1, -6, false},
      {410, 0, kHeroine, 10, 18, true}, {410, 0, kHeroine, 27, 11, false},
      {400, 0, kHeroine, 36, -6, true}, {400, 0, kHeroine, 10, -32.1, false},
      {401, 0, kHeroine, 22, 0, true},  {401, 0, kHeroine, 4, -18.1, false},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.shotKind << " at " << c.dx << "," << c.dy);
    Actor a;
    a.kind = c.actorKind;
    a.Lx = 200;
    a.Ly = 300;
    Shot s;
    s.kind = c.shotKind;
    s.stage = c.stage;
    s.x = 200 + c.dx;
    s.y = 300 + c.dy;
    EXPECT_EQ(ShotTouches(s, a), c.touches);
  }
}

// `roll` is what Random answers for the damage, and a `sound` of -1 means that no sound is played.
struct DamageCase {
  int shotKind, team;
  int damageMin, damageMax, roll;
  int expected;
  int sound, floatKind;
};

// Damage is the minimum plus the roll, as in 400 + 250 = 650, but a total under 100 counts as 0:
// 50 + 49 = 99 takes nothing from hp, yet the sound and a number of 0 still appear. Targets of
// team 0 get the red number.
TEST_F(Hits_, DamageRollSoundAndTheColourOfTheNumber) {
  const DamageCase cases[] = {
      {kShotBolt, -1, 200, 300, 0, 200, 122, kFloatNumber},
      {kShotBolt, -1, 200, 300, 100, 300, 122, kFloatNumber},
      {kShotSerpentSwing, 0, 400, 800, 250, 650, 123, kFloatRedNumber},
      {kShotBruteSwing, 0, 4800, 6400, 7, 4807, 126, kFloatRedNumber},
      {kShotTongueTip, 0, 4000, 5200, 0, 4000, 128, kFloatRedNumber},
      {kShotWarningLine, 0, 0, 0, 0, 0, -1, kFloatRedNumber},
      {kShotSerpentSwing, 0, 50, 99, 49, 0, 123, kFloatRedNumber},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.shotKind << " roll " << c.roll);
    auto g = combat_test::NewBattleGame();
    FakePlatform p;
    Actor& a = AddActor(g->world, kSerpent, c.team, 300, 200);
    Shot& s = AddShot(g->world, c.shotKind, c.team == 0 ? -1 : 0, 300, 200);
    s.damageMin = c.damageMin;
    s.damageMax = c.damageMax;
    s.anchorY = 1;
    // The order matters: ApplyHit asks for the damage roll first and the drift of the number
    // second, with a maximum of 2. Swapping the two calls would break the expected values.
    p.randoms = {c.roll, 1};
    ApplyHit(*g, p, 1, 0);
    EXPECT_EQ(a.hp, 100000 - c.expected);
    ASSERT_GE(p.randomMaxAsked.size(), 2u);
    EXPECT_EQ(p.randomMaxAsked[0], c.damageMax - c.damageMin);
    EXPECT_EQ(p.randomMaxAsked[1], 2);
    if (c.sound < 0)
      EXPECT_TRUE(p.played.empty());
    else
      EXPECT_EQ(p.played, std::vector<int>{c.sound});
    const FloatingTexts& t = g->ui.texts;
    ASSERT_EQ(t.floatCount, 1);
    EXPECT_EQ(t.floatKind[0], c.floatKind);
    EXPECT_EQ(t.floatValue[0], c.expected);
    EXPECT_EQ(t.floatDrift[0], 1);
    // Actor and shot both stand at (300, 200), so the number starts 10 to the right and 4 above.
    EXPECT_DOUBLE_EQ(t.floatX[0], 310);
    EXPECT_DOUBLE_EQ(t.floatY[0], 196);
  }
}

// A bolt's damage and pierce come from enhancement levels in the save record,
// which may hold any int.
TEST_F(Hits_, ABoltOfExtremeEnhancementsHitsWithoutWrappingRound) {
  // 100000 - kMax still fits an int, but kMin + 1000 - kMax does not, so the second monster's hp
  // must stop at kMin. Counting the pierce level down from kMin would wrap to a huge positive one;
  // it has to stay put and the bolt has to end.
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  Actor& fresh = AddActor(w, kSerpent, -1, 300, 200);
  Actor& battered = AddActor(w, kSerpent, -1, 300, 200);
  battered.hp = kMin + 1000;  // already hit hard this frame
  Shot& bolt = AddShot(w, kShotBolt, 0, 300, 200);
  bolt.damageMin = bolt.damageMax = kMax;
  bolt.anchorY = kMin;  // a pierce level far below 0
  ApplyHit(*game, platform, 1, 0);
  EXPECT_EQ(fresh.hp, 100000 - kMax);
  EXPECT_EQ(bolt.anchorY, kMin);
  EXPECT_EQ(bolt.kind, kShotImpact);
  // The first hit turned the bolt into an impact, so its kind is restored for the second. Calling
  // ApplyHit directly skips the touch rules.
  bolt.kind = kShotBolt;
  ApplyHit(*game, platform, 2, 0);
  EXPECT_EQ(battered.hp, kMin);

  // The widest range: the roll is asked for as much as Random can give.
  platform.randomMaxAsked.clear();
  // kMax - kMin does not fit an int, so the range is capped at kMax, and the highest result here
  // is kMin + kMax = -1.
  platform.randoms = {kMax};
  EXPECT_EQ(RollDamage(platform, kMin, kMax), kMin + kMax);
  ASSERT_EQ(platform.randomMaxAsked.size(), 1u);
  EXPECT_EQ(platform.randomMaxAsked[0], kMax);
  EXPECT_EQ(RollDamage(platform, 900, 300), 900);  // an empty range gives its minimum
}

TEST_F(Hits_, ABoltOfPierceTwoPassesThroughTwoMonstersAndStopsInTheThird) {
  for (int i = 0; i < 3; ++i) AddActor(w, kSerpent, -1, 200, 300);
  // This is (10, 8) from the monsters' shared position, well inside the box of x 4..18 and y
  // 0..16.
  Shot& bolt = AddShot(w, kShotBolt, 0, 210, 308);
  bolt.anchorY = 2;
  bolt.damageMin = bolt.damageMax = 300;
  TestShotHitsOnActor(*game, platform, 1);
  EXPECT_EQ(bolt.kind, kShotBolt);
  // The bolt now remembers slot 1, which is what makes the repeated call for that slot below do
  // nothing.
  EXPECT_EQ(bolt.aux, 1);
  ASSERT_EQ(w.tt, 2);
  EXPECT_EQ(w.shots[1].kind, kShotImpact);  // a burst where it passed through
  EXPECT_DOUBLE_EQ(w.shots[1].x, 210);
  EXPECT_DOUBLE_EQ(w.shots[1].y, 308);
  EXPECT_EQ(w.shots[1].life, 3);
  // The same actor again: no second touch.
  TestShotHitsOnActor(*game, platform, 1);
  EXPECT_EQ(w.actors[1].hp, 100000 - 300);
  TestShotHitsOnActor(*game, platform, 2);
  EXPECT_EQ(bolt.kind, kShotBolt);
  TestShotHitsOnActor(*game, platform, 3);
  EXPECT_EQ(bolt.kind, kShotImpact);
  EXPECT_EQ(bolt.life, 3);
  // The second pass-through added another burst, but the stop in the third monster did not: there
  // the bolt itself becomes the impact, with the same life of 3.
  EXPECT_EQ(w.tt, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(w.actors[i].hp, 100000 - 300);
}

TEST_F(Hits_, ASwingDealsItsOneHitOnly) {
  Actor& h = w.actors[0];
  // The swing's circle is centred at (10, -6) from the heroine, so an offset of (10, 0) is 6 from
  // the centre and well within 24.
  Shot& swing = AddShot(w, kShotSerpentSwing, -1, h.Lx + 10, h.Ly);
  swing.anchorY = 1;
  swing.damageMin = swing.damageMax = 500;
  TestShotHitsOnActor(*game, platform, 0);
  EXPECT_EQ(h.hp, 4500);
  EXPECT_EQ(swing.anchorY, 0);
}

// Both runs move the tip to stage 1, restart its animation and record the owner's slot; the
// heroine's action decides whether she is held. An action of 1 must survive the hit.
TEST_F(Hits_, TheTongueCatchesAnIdleHeroineAndOnlyMarksABusyOne) {
  for (int action : {0, 1}) {
    SCOPED_TRACE(action);
    auto g = combat_test::NewBattleGame();
    Actor& h = g->world.actors[0];
    h.action = action;
    AddActor(g->world, kBrute, -1, 300, 300);
    // An offset of (4, 0) is the exact centre of the tongue's circle.
    Shot& tip = AddShot(g->world, kShotTongueTip, -1, h.Lx + 4, h.Ly);
    tip.owner = 1;
    tip.animFrame = 6;
    tip.animTick = 1;
    TestShotHitsOnActor(*g, platform, 0);
    EXPECT_EQ(tip.stage, 1);
    EXPECT_EQ(tip.animFrame, 0);
    EXPECT_EQ(tip.animTick, -4);
    EXPECT_EQ(h.action, action == 0 ? kActionHeld : action);
    EXPECT_EQ(h.lastHitOwner, 1);
    // Once it has caught, it touches nothing more.
    int hp = h.hp;
    TestShotHitsOnActor(*g, platform, 0);
    EXPECT_EQ(h.hp, hp);
  }
}

TEST_F(Hits_, ABurstIntoAFullShotTableIsRefused) {
  AddActor(w, kSerpent, -1, 200, 300);
  Shot& bolt = AddShot(w, kShotBolt, 0, 210, 308);
  bolt.anchorY = 1;
  while (w.tt < kShotCapacity) AddShot(w, kShotFizzle, 0, 0, 0);
  // The pass-through finds no room for its burst, but the hit still counts: the pierce level falls
  // from 1 to 0 and the bolt flies on.
  TestShotHitsOnActor(*game, platform, 1);
  EXPECT_EQ(w.tt, kShotCapacity);
  EXPECT_EQ(bolt.kind, kShotBolt);
  EXPECT_EQ(bolt.anchorY, 0);
}


// The actor pass looks only at the shots near each actor; it must find the
// same touches, in the same order, as a walk over the whole table.
TEST(ShotHitsCrowd, FindsWhatAWalkOverEveryShotFinds) {
  auto fast = combat_test::NewBattleGame();
  // The fixed seed gives the same crowd on each run with the same library, so a failure can be
  // repeated.
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> pos(200, 600);
  World& w = fast->world;
  for (int i = 0; i < 300; ++i) AddActor(w, i % 7 ? kSerpent : kBrute, -1, pos(rng), pos(rng));
  const int kinds[] = {kShotBolt, kShotSerpentSwing, kShotBruteSwing, kShotWarningLine};
  for (int i = 0; i < 1500; ++i) {
    Shot& s = AddShot(w, kinds[i % 4], i % 4 ? -1 : 0, pos(rng), pos(rng));
    s.anchorY = i % 3;
    // Equal bounds fix each shot's damage, and the amounts all differ, so hitting with the wrong
    // shot shows up in an actor's hp.
    s.damageMin = 100 + i;
    s.damageMax = 100 + i;
  }
  // The copy is made after the crowd is complete and before the first pass, so both games start
  // out identical.
  auto slow = std::make_unique<Game>(*fast);
  FakePlatform fastPlatform, slowPlatform;
  for (int pass = 0; pass < 2; ++pass) {
    for (int slot = 0; slot < w.actorCount; ++slot) {
      TestShotHitsOnActor(*fast, fastPlatform, slot);
      World& sw = slow->world;
      // The bound is read again at each step, so bursts added by a hit are walked over too, as
      // they join the same table.
      for (int s = 0; s < sw.tt; ++s)
        if (ShotMayTouch(sw, sw.shots[s], sw.actors[slot], slot) &&
            ShotTouches(sw.shots[s], sw.actors[slot]))
          ApplyHit(*slow, slowPlatform, slot, s);
    }
    // The shots move on between passes, as the shot update moves them.
    UpdateShots(*fast, fastPlatform);
    UpdateShots(*slow, slowPlatform);
  }
  // Without a minimum of hits, two empty logs would compare equal and the test would prove
  // nothing.
  ASSERT_GT(slowPlatform.played.size(), 50u);
  // The sounds are logged in the order of the hits, so this compares the order as well as the
  // number of touches.
  EXPECT_EQ(fastPlatform.played, slowPlatform.played);
  EXPECT_EQ(fast->world.tt, slow->world.tt);
  for (int i = 0; i < w.actorCount; ++i) EXPECT_EQ(w.actors[i].hp, slow->world.actors[i].hp) << i;
  for (int i = 0; i < w.tt; ++i) EXPECT_EQ(w.shots[i].kind, slow->world.shots[i].kind) << i;
}

// TestShotHitsOnActor must see positions as they are at the call. The bolt is moved by hand, with
// no UpdateShots in between and slot 1 passed both times, so a lookup kept from the first call
// would still place it at (500, 500).
TEST_F(Hits_, AShotMovedBetweenPassesIsFoundWhereItIsNow) {
  Actor& m = AddActor(w, kSerpent, -1, 200, 300);
  Shot& bolt = AddShot(w, kShotBolt, 0, 500, 500);
  bolt.damageMin = bolt.damageMax = 300;
  bolt.life = 40;
  TestShotHitsOnActor(*game, platform, 1);
  EXPECT_EQ(m.hp, 100000);
  // Next frame it has flown onto the monster; the pass starts at the same slot.
  bolt.x = 210;
  bolt.y = 308;
  TestShotHitsOnActor(*game, platform, 1);
  EXPECT_EQ(m.hp, 100000 - 300);
}

}  // namespace
}  // namespace gh
