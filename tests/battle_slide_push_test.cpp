// The slide and pushing: how far she slides, when it ends, and the one-sided
// boxes that hold walkers apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/game.h"
#include "battle/actor_kinds.h"
#include "battle/actor_update.h"
#include "battle/monster_codes.h"
#include "battle/prop_codes.h"
#include "battle/slide_push.h"
#include "support/null_platform.h"

namespace gh {
namespace {

// The heroine is created first and so takes slot 0; actors made with Add follow from slot 1, and
// the tests pass these numbers to PushApart.
class SlidePush : public ::testing::Test {
 protected:
  void SetUp() override {
    Actor* heroine = CreateActor(game->world);
    heroine->kind = kHeroine;
    heroine->hp = heroine->maxHp = 5000;
    heroine->Lx = heroine->Ly = 420;
    // One full push moves her by her speed, so 1.5 pixels is the unit behind the expected
    // positions below.
    heroine->speed = 1.5;
  }
  Actor& Heroine() { return game->world.actors[0]; }
  Actor& Add(int kind, double x, double y, int team = -1) {
    Actor* a = CreateActor(game->world);
    a->kind = kind;
    a->hp = a->maxHp = 3000;
    a->Lx = x;
    a->Ly = y;
    a->team = team;
    a->speed = 1.2;
    return *a;
  }

  std::unique_ptr<Game> game = NewGame();
};

// Thirty steps of 3 pixels make the 90: from 420 she ends at 330. When the slide ends, the
// recharge time of the slot in castSlot is copied to its timer.
TEST_F(SlidePush, TheSlideCarriesHerNinetyPixelsInThirtyFramesThenRecharges) {
  World& w = game->world;
  w.castSlot = 1;
  w.SkillSlot[1].rechargeTime = 12;
  Actor& h = Heroine();
  h.action = 14;
  h.knockAngle = 0;  // steps of -cos: to the left
  int endedAt = -1;
  // Runs past the expected 30 frames, so that a slide that lasts too long is reported with its
  // real length up to 40.
  for (int frame = 1; frame <= 40 && endedAt < 0; ++frame) {
    MoveSlide(*game, 0);
    if (h.action == 0) endedAt = frame;
  }
  EXPECT_EQ(endedAt, 30);
  EXPECT_DOUBLE_EQ(h.Lx, 420 - 90);
  EXPECT_DOUBLE_EQ(h.Ly, 420);
  EXPECT_EQ(h.deathTimer, 0);
  EXPECT_EQ(w.SkillSlot[1].rechargeTimer, 12);
  MoveSlide(*game, 0);  // over: nothing moves
  EXPECT_DOUBLE_EQ(h.Lx, 330);
}

// The heroine walks toward `walkFacing` and stands at (dx, dy) from a monster.
struct PushCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  int otherKind;
  // Facings used here: 0 is down, 1 down and left, 2 left, 4 up and 6 right.
  int walkFacing;
  // Her position less the monster's: a dx of -13 puts her 13 pixels to its left.
  double dx, dy;
  double pushX, pushY;  // expected change, in units of her speed
};

class Pushing : public SlidePush, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Pushing, SheIsPushedOutOfTheBoxOnTheSideSheWalksToward) {
  const PushCase& c = GetParam();
  // Turns the offset around, because she stays at 420: with dx -13 the monster goes to 433.
  // Walking right into it she is pushed by -1 times 1.5, to 418.5.
  Add(c.otherKind, 420 - c.dx, 420 - c.dy);
  Actor& h = Heroine();
  // Standing still she would not be pushed at all.
  h.moving = 1;
  h.walkFacing = c.walkFacing;
  PushApart(*game, 0);
  EXPECT_DOUBLE_EQ(h.Lx - 420, c.pushX * 1.5);
  EXPECT_DOUBLE_EQ(h.Ly - 420, c.pushY * 1.5);
}

// Several rows sit on either side of an edge: walking right, a dx of 3 is still inside the brute's
// box and 3.5 is past it. A diagonal walk tests the boxes of both its directions, so down and left
// gives a push on each axis.
INSTANTIATE_TEST_SUITE_P(
    Boxes, Pushing,
    ::testing::Values(
        PushCase{"right_into_brute_left_edge", kBrute, 6, -13, 8, -1, 0},
        PushCase{"right_into_brute_right_edge", kBrute, 6, 3, -8, -1, 0},
        PushCase{"right_past_brute", kBrute, 6, 3.5, 0, 0, 0},
        PushCase{"right_below_brute", kBrute, 6, 0, 8.5, 0, 0},
        PushCase{"right_into_serpent", kSerpent, 6, -10, 5, -1, 0},
        PushCase{"right_past_serpent", kSerpent, 6, 0.5, 0, 0, 0},
        PushCase{"walking_away_is_free", kSerpent, 2, -5, 0, 0, 0},
        PushCase{"left_into_serpent", kSerpent, 2, 4, 0, 1, 0},
        PushCase{"down_onto_serpent", kSerpent, 0, 0, -4, 0, -1},
        PushCase{"up_into_serpent", kSerpent, 4, 0, 4, 0, 1},
        PushCase{"down_left_hits_two_boxes", kSerpent, 1, 5, -3, 1, -1},
        PushCase{"companion_never_blocks", kCompanion, 6, -5, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlidePush, OnlyWalkersEmergersAndTheSlidingArePushed) {
  // Five pixels to her right, inside the box that stops a walk to the right.
  Add(kSerpent, 425, 420);
  Actor& h = Heroine();
  h.walkFacing = 6;
  struct Case {
    int moving, status, action;
    bool pushed;
  };
  // Any one of moving, a status of 1 or action 14 is enough; another action, such as 401, is not.
  for (const Case c : {Case{0, 0, 0, false}, Case{1, 0, 0, true}, Case{0, 1, 0, true},
                       Case{0, 0, 14, true}, Case{0, 0, 401, false}}) {
    // Put back for each case, because a push in the case before has moved her.
    h.Lx = 420;
    h.moving = c.moving;
    h.status = c.status;
    h.action = c.action;
    PushApart(*game, 0);
    EXPECT_EQ(h.Lx != 420, c.pushed) << c.moving << c.status << c.action;
  }
}

TEST_F(SlidePush, MonstersAreStoppedOnlyComingDownOntoEachOther) {
  // Other actors never set walkFacing: it stays 0, "down".
  Actor& below = Add(kSerpent, 500, 500);
  // This is slot 2, after the heroine and the one below, and so the slot handed to PushApart.
  Actor& walker = Add(kSerpent, 500, 504);  // coming up into it from below
  walker.moving = 1;
  PushApart(*game, 2);
  EXPECT_DOUBLE_EQ(walker.Ly, 504);
  walker.Ly = 496;  // 4 above it, coming down
  PushApart(*game, 2);
  // The push is the walker's own speed, 1.2 from Add, not that of the one it runs into.
  EXPECT_DOUBLE_EQ(walker.Ly, 496 - 1.2);
  (void)below;
}

TEST_F(SlidePush, TheFallenOfTheOtherSideBlockAtHalfStrengthFor900Frames) {
  Actor& fallen = Add(kSerpent, 425, 420);
  fallen.hp = 0;
  Actor& h = Heroine();
  h.moving = 1;
  h.walkFacing = 6;
  struct Case {
    int team, deathTimer;
    double push;
  };
  // Half of her 1.5 is 0.75. The body still blocks at a deathTimer of 900 and no longer at 901,
  // and one of her own team does not block even when freshly fallen.
  for (const Case c : {Case{-1, 900, -0.75}, Case{-1, 901, 0}, Case{0, 10, 0}}) {
    fallen.team = c.team;
    fallen.deathTimer = c.deathTimer;
    h.Lx = 420;
    PushApart(*game, 0);
    EXPECT_DOUBLE_EQ(h.Lx - 420, c.push) << c.team << "," << c.deathTimer;
  }
}

TEST_F(SlidePush, TheCrystalHoldsWalkersBackButTheSlidePassesIt) {
  Prop* crystal = CreateProp(game->world);
  crystal->kind = kCrystalProp;
  crystal->x = 425;
  crystal->y = 415;  // she stands at (-5, +5) from it: inside its left box
  Actor& h = Heroine();
  h.walkFacing = 6;
  h.moving = 1;
  PushApart(*game, 0);
  // One full push to the left: 420 less 1.5.
  EXPECT_DOUBLE_EQ(h.Lx, 418.5);
  // Same spot and facing as before, with the slide in place of the walk, so only that can make the
  // difference.
  h.Lx = 420;
  h.moving = 0;
  h.action = 14;
  PushApart(*game, 0);
  EXPECT_DOUBLE_EQ(h.Lx, 420);
}

TEST_F(SlidePush, TheCompanionIsNeverPushed) {
  Actor& companion = Add(kCompanion, 500, 500, 0);
  companion.moving = 1;
  // The same offset and facing that push the heroine back from a serpent.
  Add(kSerpent, 505, 500);
  companion.walkFacing = 6;
  PushApart(*game, 1);
  EXPECT_DOUBLE_EQ(companion.Lx, 500);
}

// The actor pass finds the actors near each walker through an index. It must
// push exactly as looking at every actor in slot order does, also when one
// walker is shoved further within a pass than the index looks around it.
TEST(CrowdPushing, TheActorPassPushesExactlyAsLookingAtEveryActor) {
  struct Case {
    const char* name;
    int actors;
    double spread, speed;
  } cases[] = {
      {"a loose crowd", 400, 300, 1.2},
      {"a packed crowd shoving hard", 150, 24, 6},
  };
  // The seed is fixed, so two calls with the same case build identical crowds, one for each way of
  // updating.
  auto crowd = [](const Case& c) {
    auto game = NewGame();
    World& w = game->world;
    // Large enough that a crowd starting near 1000 stays clear of the edges.
    w.mapWidth = w.mapHeight = 4000;
    unsigned state = 99;
    auto next = [&state](unsigned n) {
      // Unsigned arithmetic wraps without harm here. The low 8 bits are dropped because they
      // repeat soonest in such a generator.
      state = state * 1103515245u + 12345u;
      return (state >> 8) % n;
    };
    while (w.actorCount < c.actors) {
      Actor* a = CreateActor(w);
      // The count already includes the new actor, so 1 means the first one, the heroine in slot 0.
      a->kind = w.actorCount == 1 ? kHeroine : w.actorCount % 7 == 0 ? kBrute : kSerpent;
      a->hp = a->maxHp = w.actorCount % 11 == 0 ? 50 : 5000;  // a few lie fallen
      a->team = w.actorCount == 1 ? 0 : -1;
      // Places are in eighths of a pixel, which a double holds exactly: a spread of 300 gives 0 to
      // 299.875.
      a->Lx = 1000 + double(next(unsigned(c.spread * 8))) / 8;
      a->Ly = 1000 + double(next(unsigned(c.spread * 8))) / 8;
      a->speed = c.speed;
      a->moving = 1;
      a->walkFacing = int(next(8));
    }
    return game;
  };
  for (const Case& c : cases) {
    auto indexed = crowd(c);
    auto everyActor = crowd(c);
    test::NullPlatform p1, p2;
    double furthest = 0;
    for (int pass = 0; pass < 4; ++pass) {
      UpdateActors(*indexed, p1);
      World& w = everyActor->world;
      // Slots go in ascending order, and each actor sees the moves of those before it; another
      // order would give other positions.
      for (int slot = 0; slot < w.actorCount; ++slot) {
        const double x = w.actors[slot].Lx, y = w.actors[slot].Ly;
        UpdateActor(*everyActor, p2, slot);
        furthest = std::max({furthest, std::fabs(w.actors[slot].Lx - x),
                             std::fabs(w.actors[slot].Ly - y)});
      }
      for (int slot = 0; slot < w.actorCount; ++slot) {
        // Compared exactly, not within a tolerance: the same pushes in the same order give the
        // same doubles. Checking after every pass stops at the first one that differs.
        ASSERT_EQ(indexed->world.actors[slot].Lx, w.actors[slot].Lx) << c.name << " " << slot;
        ASSERT_EQ(indexed->world.actors[slot].Ly, w.actors[slot].Ly) << c.name << " " << slot;
      }
    }
    if (c.speed > 5) {
      // Proves that the hard case took place: at speed 6, more than 20 pixels in one update takes
      // several steps.
      EXPECT_GT(furthest, 20) << "the packed crowd should shove someone far";
    }
  }
}

}  // namespace
}  // namespace gh
