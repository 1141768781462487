/*
 * Drives serpents, brutes and the companion one update at a time and checks when they walk, swing,
 * mark and grab. An `aiMode` of 1 aims a monster at the heroine and 50 at the crystal. Walking
 * does not chase the target directly: goalX[0] and goalY[0] hold a waypoint, copied from the
 * target's position when cooldowns[2] is 0, and SteerToGoal steps towards it. The tests set these
 * fields by hand to isolate one decision, and pass slot 1, the first actor after the heroine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/actor_kinds.h"
#include "battle/monster_codes.h"
#include "battle/monsters.h"
#include "battle/prop_codes.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"
#include "combat_fake_platform.h"

namespace gh {
namespace {

using combat_test::AddActor;
using combat_test::FakePlatform;

// `w` and `h` are bound through `game`, so it must stay the first member. `h` is the heroine in
// slot 0.
struct Monsters_ : ::testing::Test {
  std::unique_ptr<Game> game = combat_test::NewBattleGame();
  World& w = game->world;
  Actor& h = w.actors[0];
  FakePlatform platform;

  Actor& Serpent(double x, double y, int aiMode = 1) {
    Actor& a = AddActor(w, kSerpent, -1, x, y);
    a.aiMode = aiMode;
    a.cooldowns[2] = 50;  // keep the waypoint a test sets
    return a;
  }
  void AddCrystal(double x, double y) {
    Prop* p = CreateProp(w);
    p->kind = kCrystalProp;
    p->hp = p->maxHp = 30000;
    p->x = x;
    p->y = y;
  }
};

struct ReachCase {
  int kind, aiMode;
  double dx, dy;  // monster position relative to its goal point
  bool swings;
};

// Reach is a box, not a circle: (18, -18) is about 25 away and still swings, while 18.5 on one
// axis is too far. The half-width is 18 for a serpent after the heroine, 20 for one at the crystal
// and 30 for a brute.
TEST_F(Monsters_, SwingsStartAtTheEdgeOfTheReachBox) {
  const ReachCase cases[] = {
      {kSerpent, 1, 18, -18, true},  {kSerpent, 1, 18.5, -18, false},
      {kSerpent, 1, -18, 18, true},  {kSerpent, 1, 0, 18.5, false},
      {kSerpent, 50, 20, 20, true},  {kSerpent, 50, 20.5, 0, false},
      {kBrute, 1, -30, 30, true},    {kBrute, 1, 30.5, 0, false},
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << "/" << c.aiMode << " at " << c.dx << ","
                                      << c.dy);
    auto g = combat_test::NewBattleGame();
    World& gw = g->world;
    Prop* crystal = CreateProp(gw);
    crystal->kind = kCrystalProp;
    crystal->hp = 30000;
    crystal->x = 500;
    crystal->y = 500;
    double gx = c.aiMode == 50 ? 500 : 400, gy = c.aiMode == 50 ? 500 : 400;
    Actor& a = AddActor(gw, c.kind, -1, gx + c.dx, gy + c.dy);
    a.aiMode = c.aiMode;
    a.cooldowns[1] = 99;  // no warning line for the large monster
    a.cooldowns[2] = 50;
    // With the waypoint under its own feet the monster has no step to take, so it stays at the
    // exact offset being tested.
    a.goalX[0] = a.Lx;
    a.goalY[0] = a.Ly;
    FakePlatform p;
    p.randoms = {33};
    UpdateMonster(*g, p, 1);
    EXPECT_EQ(a.action, c.swings ? 1 : 0);
    if (c.swings) {
      // The countdown of a swing is drawn from Random, here the queued 33.
      EXPECT_EQ(a.cooldown, 33);
      EXPECT_EQ(a.moving, 0);
    }
  }
}

TEST_F(Monsters_, ASwingFacesTheGoal) {
  Actor& a = Serpent(h.Lx + 10, h.Ly);  // heroine to its left
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(a.action, 1);
  // Facings run from 0 to 7, starting at down and going round by way of left (2), up (4) and right
  // (6); odd values are the diagonals.
  EXPECT_EQ(a.facing, 2);
}

TEST_F(Monsters_, RecoveringFromABlowItNeitherSwingsNorRepicksButMayWalk) {
  Actor& a = Serpent(h.Lx + 5, h.Ly + 5);
  // At (5, 5) from the heroine it would otherwise swing, and 10 from its waypoint it would
  // otherwise drop it. While melee[0] runs, both are held back, and it still walks its 1.2
  // downwards.
  a.melee[0] = 5;
  a.goalX[0] = h.Lx + 5;  // within 12 of its waypoint
  a.goalY[0] = h.Ly + 15;
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(a.action, 0);
  EXPECT_EQ(a.melee[0], 4);
  EXPECT_EQ(a.cooldowns[2], 50);
  EXPECT_EQ(a.moving, 1);
  EXPECT_DOUBLE_EQ(a.Ly, h.Ly + 5 + 1.2);
}

struct SteerCase {
  double x, y, gx, gy;
  double dx, dy;
  int facing;
};

// The goal (50, 110) is 10 off the row, so the step is straight left and y is left alone. Beyond
// 10 on both axes each axis moves 1.2 * 0.71 = 0.852, which keeps a diagonal step about as long as
// a straight one.
TEST(SteerToGoal, StraightWithinTenOfTheRowOrColumnDiagonalBeyond) {
  const double d = 1.2 * 0.71;
  const SteerCase cases[] = {
      {100, 100, 50, 110, -1.2, 0, 2},  {100, 100, 150, 90, 1.2, 0, 6},
      {100, 100, 110, 50, 0, -1.2, 4},  {100, 100, 90, 150, 0, 1.2, 0},
      {100, 100, 50, 50, -d, -d, 3},    {100, 100, 150, 50, d, -d, 5},
      {100, 100, 50, 150, -d, d, 1},    {100, 100, 150, 150, d, d, 7},
      {100, 100, 100, 100, 0, 0, 5},  // on the waypoint: no step, facing kept
  };
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "goal " << c.gx << "," << c.gy);
    auto game = combat_test::NewBattleGame();
    Actor& a = AddActor(game->world, kSerpent, -1, c.x, c.y);
    // A starting value that a zero step must preserve; the last case would fail if standing still
    // reset the facing.
    a.facing = 5;
    a.goalX[0] = c.gx;
    a.goalY[0] = c.gy;
    SteerToGoal(*game, 1);
    EXPECT_EQ(a.moving, 1);
    EXPECT_DOUBLE_EQ(a.Lx, c.x + c.dx);
    EXPECT_DOUBLE_EQ(a.Ly, c.y + c.dy);
    EXPECT_EQ(a.facing, c.facing);
  }
}

TEST_F(Monsters_, WaypointLegsAreChosenAgainOnArrivalOrWhenTheirTimeRunsOut) {
  Actor& a = Serpent(300, 300);
  // A leg timer of 0 makes the next update choose a waypoint; its new length, 70, comes from
  // Random.
  a.cooldowns[2] = 0;
  platform.randoms = {70};
  UpdateMonster(*game, platform, 1);
  EXPECT_DOUBLE_EQ(a.goalX[0], 400);
  EXPECT_DOUBLE_EQ(a.goalY[0], 400);
  EXPECT_EQ(a.cooldowns[2], 70);
  // The heroine walks on; the leg still leads to where she was.
  h.Lx = 500;
  a.Lx = a.Ly = 388;  // within 12 of the waypoint: a new one next frame
  UpdateMonster(*game, platform, 1);
  // Arrival takes two updates: this one just clears the timer and keeps the old waypoint, and the
  // next one reads the heroine's new position.
  EXPECT_EQ(a.cooldowns[2], 0);
  EXPECT_DOUBLE_EQ(a.goalX[0], 400);
  UpdateMonster(*game, platform, 1);
  EXPECT_DOUBLE_EQ(a.goalX[0], 500);
}

TEST_F(Monsters_, AMonsterForTheCrystalStopsOnceItBreaks) {
  AddCrystal(500, 500);
  Actor& a = Serpent(300, 300, 50);
  a.goalX[0] = a.goalY[0] = 500;
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(a.moving, 1);
  // Status 99 stands for a broken crystal. The waypoint is still far off, so the halt comes from
  // the lost target and not from arriving.
  w.props[0].status = 99;
  double x = a.Lx;
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(a.moving, 0);
  EXPECT_DOUBLE_EQ(a.Lx, x);
}

// The waypoint lies down and to the right, which would turn the monster to facing 7; keeping 6
// shows that steering is skipped altogether.
TEST_F(Monsters_, HuntersStandStillOnceTheHeroineIsDead) {
  Actor& a = Serpent(300, 300);
  a.facing = 6;
  a.goalX[0] = a.goalY[0] = 400;
  h.hp = 0;
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(a.moving, 0);
  EXPECT_DOUBLE_EQ(a.Lx, 300);
  EXPECT_EQ(a.facing, 6);
}

// Unlike the death of the heroine, which clears `moving`, a decided battle leaves every field
// checked here as it was, even the running cooldown.
TEST_F(Monsters_, OnceTheBattleIsDecidedMonstersFreezeAsTheyAre) {
  Actor& a = Serpent(300, 300);
  a.moving = 1;
  a.cooldown = 5;
  w.battleResult = 5;
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(a.moving, 1);
  EXPECT_EQ(a.cooldown, 5);
  EXPECT_DOUBLE_EQ(a.Lx, 300);
}

TEST_F(Monsters_, EmergingMonstersDoNothing) {
  // Five from the heroine is within reach, so an active serpent would swing at once.
  Actor& a = Serpent(h.Lx + 5, h.Ly);
  a.status = 1;
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(a.action, 0);
  EXPECT_DOUBLE_EQ(a.Lx, h.Lx + 5);
}

// The brute's waypoint is its own position, so it stays put and the distance to the heroine
// changes just when a test changes it.
struct BruteFixture : Monsters_ {
  Actor* brute = nullptr;
  void SetUp() override {
    brute = &AddActor(w, kBrute, -1, h.Lx + 100, h.Ly + 100);  // 140-box corner is 140
    brute->aiMode = 1;
    brute->cooldowns[2] = 500;
    brute->goalX[0] = brute->Lx;
    brute->goalY[0] = brute->Ly;
  }
  // Counts lines ever drawn, not just current ones: these tests do not run UpdateShots, so a spent
  // line is not cleared away.
  int Shots(int kind) const {
    int n = 0;
    for (int i = 0; i < w.tt; ++i) n += w.shots[i].kind == kind;
    return n;
  }
};

TEST_F(BruteFixture, MarksTheHeroineThenGrabsEighteenFramesLater) {
  UpdateMonster(*game, platform, 1);
  ASSERT_EQ(Shots(kShotWarningLine), 1);
  const Shot& line = w.shots[0];
  EXPECT_EQ(line.life, 19);
  EXPECT_EQ(line.maxLife, 19);
  EXPECT_EQ(line.owner, 1);
  EXPECT_EQ(line.aux, 0);
  EXPECT_DOUBLE_EQ(line.z, 200);
  EXPECT_DOUBLE_EQ(line.x, brute->Lx);
  // Both arguments are positive, so the angle runs from the heroine towards the brute, with 8
  // taken off the vertical: atan2(92, 100), about 0.74.
  EXPECT_DOUBLE_EQ(line.angle, std::atan2(100.0 - 8, 100.0));
  EXPECT_EQ(brute->melee[1], 2);
  // melee[1] reads 2 after the marking frame and rises by 1 per update. These 17 updates bring it
  // to 19, and the next one reaches 20 and starts the grab.
  for (int f = 1; f < 18; ++f) {
    UpdateMonster(*game, platform, 1);
    ASSERT_EQ(brute->variant, 0) << f;
  }
  h.Lx += 7;  // she moves: the grab aims where she stands now
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(brute->variant, 2);
  EXPECT_EQ(brute->melee[1], 0);
  EXPECT_EQ(brute->auxTimer, 50);
  EXPECT_EQ(brute->cooldown, 10);
  EXPECT_EQ(brute->moving, 0);
  EXPECT_DOUBLE_EQ(brute->goalX[0], h.Lx);
  EXPECT_DOUBLE_EQ(brute->goalY[0], h.Ly);
  EXPECT_EQ(brute->facing, 3);  // toward up-left
  EXPECT_EQ(Shots(kShotWarningLine), 1);
  // Busy for as long as the grab's timer runs: no step, no new line.
  for (int f = 0; f < 49; ++f) UpdateMonster(*game, platform, 1);
  // The grab's timer of 50 has one frame left here; the fiftieth update ends it.
  EXPECT_EQ(brute->variant, 2);
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(brute->variant, 0);
}

TEST_F(BruteFixture, NoMarkBeyond140OrWhileItsMarkCountdownRuns) {
  brute->Lx = h.Lx + 140.5;
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(Shots(kShotWarningLine), 0);
  // Put back on the edge by hand, as the brute may have walked towards its waypoint during the
  // previous update. Exactly 140 counts as near enough, so the countdown alone stops this mark.
  brute->Lx = h.Lx + 140;
  brute->cooldowns[1] = 1;
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(Shots(kShotWarningLine), 0);
  brute->cooldowns[1] = 0;
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(Shots(kShotWarningLine), 1);
}

// The grab needs the counter to be at 20 in a frame when the brute is free. Once that frame is
// missed the counter runs on through 21 and 22 and then returns to 0 with no grab, and the update
// after that draws a new line.
TEST_F(BruteFixture, AGrabFallingInASwingIsSkippedAndTheCounterStartsOver) {
  UpdateMonster(*game, platform, 1);
  ASSERT_EQ(brute->melee[1], 2);
  for (int f = 1; f < 18; ++f) UpdateMonster(*game, platform, 1);
  brute->action = 1;  // busy swinging when the counter reads 20
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(brute->variant, 0);
  EXPECT_EQ(brute->melee[1], 20);
  brute->action = 0;
  brute->cooldown = 0;
  UpdateMonster(*game, platform, 1);
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(brute->melee[1], 22);
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(brute->melee[1], 0);
  EXPECT_EQ(Shots(kShotWarningLine), 1);
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(Shots(kShotWarningLine), 2);
}

TEST_F(BruteFixture, ALargeMonsterForTheCrystalStillMarksTheHeroine) {
  AddCrystal(700, 700);
  brute->aiMode = 50;
  UpdateMonster(*game, platform, 1);
  EXPECT_EQ(Shots(kShotWarningLine), 1);
  // The same angle as for a brute after the heroine: `aiMode` picks the goal for walking and
  // swinging, but the mark ignores it.
  EXPECT_DOUBLE_EQ(w.shots[0].angle, std::atan2(100.0 - 8, 100.0));
}

// The companion is on the heroine's team, 0, and starts 200 to her left, far outside the distances
// at which it stands still.
struct CompanionFixture : Monsters_ {
  Actor* c = nullptr;
  void SetUp() override {
    c = &AddActor(w, kCompanion, 0, 200, 380);
    c->aiMode = 1;
  }
};

TEST_F(CompanionFixture, WithinThirtyTwoOfTheHeroineItDoesNotMove) {
  // The corner of the box, about 45 away in a straight line, still counts as near, although the
  // waypoint is far off.
  c->Lx = h.Lx + 32;
  c->Ly = h.Ly - 32;
  c->cooldowns[2] = 100;
  c->goalX[0] = 200;
  c->goalY[0] = 200;
  UpdateCompanion(*game, platform, 1);
  EXPECT_DOUBLE_EQ(c->Lx, h.Lx + 32);
  EXPECT_EQ(c->moving, 0);
}

TEST_F(CompanionFixture, FollowsToWhereSheStoodAndWaitsNearItOnceSheHasMovedOn) {
  platform.randoms = {150};
  UpdateCompanion(*game, platform, 1);
  EXPECT_DOUBLE_EQ(c->goalX[0], 400);
  EXPECT_EQ(c->cooldowns[2], 150);
  // cooldowns[1] serves as a flag here, not a countdown: 1 while the heroine is on the waypoint, 0
  // once she has left it.
  EXPECT_EQ(c->cooldowns[1], 1);  // she stands on the waypoint
  EXPECT_EQ(c->moving, 1);
  h.Lx = 600;  // she walks off
  c->Lx = 319.5;
  c->Ly = 400;
  UpdateCompanion(*game, platform, 1);
  EXPECT_EQ(c->cooldowns[1], 0);
  // The step brings it to 79.3 from the waypoint, which is why the next update leaves it in place.
  EXPECT_DOUBLE_EQ(c->Lx, 320.7);  // 80.5 from the waypoint: one more step
  UpdateCompanion(*game, platform, 1);
  EXPECT_DOUBLE_EQ(c->Lx, 320.7);  // within the 80-box: it waits
}

TEST_F(CompanionFixture, ArrivingWhileSheStandsOnTheWaypointTakesANewOneNextFrame) {
  c->cooldowns[2] = 100;
  c->goalX[0] = h.Lx;
  c->goalY[0] = h.Ly;
  c->Lx = h.Lx + 10;
  c->Ly = h.Ly;
  UpdateCompanion(*game, platform, 1);
  // It is 10 from the waypoint, and clearing the timer makes the next update choose a new one.
  EXPECT_EQ(c->cooldowns[2], 0);
  EXPECT_DOUBLE_EQ(c->Lx, h.Lx + 10);  // within 32 of her: no step
  // Had she moved on, it would have waited there with its waypoint kept.
  c->cooldowns[2] = 100;
  // She is now 40 from the companion, past the 32 that held it before, so the waiting box round
  // the old waypoint is what keeps it there.
  h.Lx += 50;
  UpdateCompanion(*game, platform, 1);
  EXPECT_EQ(c->cooldowns[2], 100);
}

}  // namespace
}  // namespace gh
