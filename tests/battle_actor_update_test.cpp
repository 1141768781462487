// The actor update: going down, dying, removal, countdowns, map bounds, and
// the animation timings that decide when a blow lands.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "app/game.h"
#include "app/sounds/kMusicTitle.h"
#include "battle/actor_animation.h"
#include "battle/actor_kinds.h"
#include "battle/actor_update.h"
#include "battle/item_kinds.h"
#include "battle/mission_end.h"
#include "battle/monster_codes.h"
#include "support/recording_platform.h"

namespace gh {
namespace {

// Runs a small battle one actor at a time and compares what is left after a given number of frames
// with fixed expectations. The heroine stands in slot 0 and a test's first added actor takes slot
// 1, which is the slot number the update and animation calls are given. Some tests go through the
// whole actor update, while others call the animation or emerging step directly so that frames can
// be counted without the rest. The recording platform feeds scripted random rolls in and keeps the
// sounds and music that come out. Tests that loop over cases set the actor count back to 1, so the
// next actor lands in slot 1 again.
class ActorUpdate : public ::testing::Test {
 protected:
  // Also called by hand by the held-stones test after it replaces the game. The heroine must be
  // created before anything else, because the tests read her from slot 0.
  void SetUp() override {
    test::HandlesAreIds(*game);
    game->ui.scene = Battle;
    World& w = game->world;
    w.mapWidth = w.mapHeight = 660;
    Actor* heroine = CreateActor(w);
    heroine->kind = kHeroine;
    heroine->hp = heroine->maxHp = 5000;
    heroine->Lx = heroine->Ly = 420;
  }
  // Takes the next slot of the world and hands back the actor itself, so a test can go on changing
  // it between updates. The spot at 500 lies inside the 240 to 660 bounds, so the map clamp does
  // not disturb a position check.
  Actor& Add(int kind, int hp = 3000) {
    Actor* a = CreateActor(game->world);
    a->kind = kind;
    a->hp = a->maxHp = hp;
    a->Lx = a->Ly = 500;
    a->team = -1;
    a->speed = 1.2;
    return *a;
  }
  void Update(int slot) { UpdateActor(*game, platform, slot); }
  World& W() { return game->world; }

  // Held by pointer so that a test can swap in a fresh game halfway; the platform stays the same
  // and keeps what it has recorded.
  std::unique_ptr<Game> game = NewGame();
  test::RecordingPlatform platform;
};

TEST_F(ActorUpdate, AnActorBelowOneShownPointGoesDownAtItsNextUpdate) {
  Actor& a = Add(kSerpent);
  // 99 is just under the 100 that makes one shown point. The update turns it into 0 instead of
  // leaving the remainder.
  a.hp = 99;
  a.action = 1;
  a.moving = 1;
  a.animFrame = 3;
  platform.randoms = {100};  // no stones
  Update(1);
  EXPECT_EQ(a.hp, 0);
  EXPECT_EQ(a.deathTimer, 1);
  EXPECT_EQ(a.status, 99);
  EXPECT_EQ(a.action, 0);
  EXPECT_EQ(a.moving, 0);
  EXPECT_EQ(a.animFrame, 0);
  EXPECT_EQ(platform.sounds, (std::vector<int>{130}));

  // One already dying (the crystal's break) falls without a sound.
  Actor& b = Add(kSerpent);
  b.hp = 0;
  b.status = 99;
  platform.sounds.clear();
  // Slot 2, because the first serpent is dying but has not been freed and still holds slot 1.
  Update(2);
  EXPECT_TRUE(platform.sounds.empty());
  EXPECT_EQ(b.deathTimer, 1);
}

TEST_F(ActorUpdate, MonstersDropStonesOnARollOfTwentyFiveOrLess) {
  struct Case {
    int kind, roll, amountRoll;
    int dropped;  // amount, 0 none
  };
  // The amount is the second roll plus a base of the kind: a serpent adds 1, so a roll of 4 gives
  // 5, and a brute adds 5, so 30 gives 35. The first two rows sit on either side of the limit, 25
  // and 26.
  for (const Case c : {Case{kSerpent, 25, 4, 5}, Case{kSerpent, 26, 4, 0},
                       Case{kSerpent, 0, 0, 1}, Case{kBrute, 10, 30, 35}, Case{kBrute, 10, 0, 5}}) {
    W().dropCount = 0;
    W().actorCount = 1;
    Actor& m = Add(c.kind);
    m.hp = 0;
    // The order matters: the chance is rolled first and the amount second.
    platform.randoms = {c.roll, c.amountRoll};
    Update(1);
    if (c.dropped == 0) {
      EXPECT_EQ(W().dropCount, 0);
      continue;
    }
    ASSERT_EQ(W().dropCount, 1);
    EXPECT_EQ(W().drops[0].item, kStoneItem);
    EXPECT_EQ(W().drops[0].amount, c.dropped);
    EXPECT_EQ(W().drops[0].value, 2);
    EXPECT_DOUBLE_EQ(W().drops[0].x, 500);
    // The stones lie 8 below the monster's own spot at 500.
    EXPECT_DOUBLE_EQ(W().drops[0].y, 508);
  }
}

TEST_F(ActorUpdate, TheDeadAreFreedAfter1001FramesButTheHeroineNever) {
  Actor& m = Add(kSerpent);
  m.hp = 0;
  m.status = 99;
  // One update brings the count to 1000, which still keeps the body; the next makes it 1001 and
  // frees it. A freed actor is marked by kind 0 and can still be read through the reference here.
  m.deathTimer = 999;
  Update(1);
  EXPECT_EQ(m.kind, kSerpent);
  EXPECT_EQ(W().compactPasses, 0);
  Update(1);
  EXPECT_EQ(m.kind, 0);
  EXPECT_EQ(W().compactPasses, 5);

  Actor& heroine = W().actors[0];
  heroine.hp = 0;
  heroine.status = 99;
  // Far past the limit for monsters. Her count goes on rising, but her kind must stay, since slot
  // 0 is hers.
  heroine.deathTimer = 5000;
  Update(0);
  EXPECT_EQ(heroine.kind, kHeroine);
  EXPECT_EQ(heroine.deathTimer, 5001);
}

TEST_F(ActorUpdate, HerFallClosesTheBagAtOnceAndLosesTheMission20FramesLater) {
  Actor& heroine = W().actors[0];
  W().openBag[0] = 0;
  game->ui.heldState = 1;
  game->ui.eventSheetState = 10;
  heroine.hp = 40;
  // -1 until the loss is first seen. Frame 0 is the update in which she falls, so 20 means twenty
  // updates after it.
  int lostAt = -1;
  for (int frame = 0; frame < 30; ++frame) {
    Update(0);
    if (frame == 0) {
      EXPECT_EQ(W().openBag[0], -1);
      EXPECT_EQ(game->ui.heldState, 0);
      EXPECT_EQ(W().battleResult, 0);
    }
    // Keeps the first frame that shows the loss; without the check on lostAt later frames would
    // overwrite it.
    if (lostAt < 0 && W().battleResult == 1) lostAt = frame;
  }
  EXPECT_EQ(lostAt, 20);
  EXPECT_EQ(game->ui.eventSheetState, 0);
  // The whole list is compared, so the title music must have been started exactly once in the 30
  // updates.
  EXPECT_EQ(platform.music, (std::vector<int>{kMusicTitle}));
  // Her death animation: frame 0 for six frames, then frame 1 stays.
  EXPECT_EQ(heroine.animFrame, 1);
}

// Stones on the pointer when she falls are not lost: they go back into her
// bag and are banked with the rest, or lie beside her when the bag is full.
TEST_F(ActorUpdate, HerFallPutsTheHeldStonesBackWhereTheyCameFrom) {
  struct Case {
    const char* name;
    int stonesInBag;  // a stack of stones already in entry 0, 0 for none
    bool bagFull;     // every other entry holds something else
    int bankedAfter;  // stones banked on the way back
    int dropsAfter;
  };
  const Case cases[] = {
      {"onto the stack they came from", 3, false, 7, 0},
      {"into an empty bag", 0, false, 4, 0},
      {"beside her when the bag is full", 0, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture prepares one game for the whole test, so every case makes its own. Otherwise
    // banked stones, drops and a fallen heroine would carry over from the case before.
    game = NewGame();
    SetUp();
    World& w = W();
    Bag& bag = w.bags[0];
    if (c.stonesInBag > 0) bag.entries[0] = ItemEntry{.item = kStoneItem, .amount = c.stonesInBag};
    if (c.bagFull) {
      // Item 1 is not the stone item, so the held stones find neither a free entry nor a stack to
      // join.
      for (ItemEntry& e : bag.entries) e = ItemEntry{.item = 1, .itemClass = 1, .amount = 1};
    }
    w.openBag[0] = 0;
    game->ui.heldState = kHeldItem;
    game->ui.heldItem = ItemEntry{.item = kStoneItem, .amount = 4};
    game->ui.heldSourceBag = 0;
    w.actors[0].hp = 40;

    Update(0);
    EXPECT_EQ(game->ui.heldState, kHeldNothing);
    EXPECT_EQ(game->ui.heldItem.item, 0);
    ASSERT_EQ(w.dropCount, c.dropsAfter);
    if (c.dropsAfter > 0) {
      EXPECT_EQ(w.drops[0].item, kStoneItem);
      EXPECT_EQ(w.drops[0].amount, 4);
      EXPECT_EQ(w.drops[0].x, w.actors[0].Lx + 6);
    }
    // Banking afterwards shows where the stones went: 3 in the bag plus 4 held gives 7, while the
    // 4 lying on the ground add nothing.
    BankStones(*game);
    EXPECT_EQ(game->save.stones, c.bankedAfter);
  }
}

TEST_F(ActorUpdate, CountdownsStopAtZeroAndAFullSlideDropsItsWait) {
  Actor& heroine = W().actors[0];
  // Slot 1 has 2 charges of 2 and slot 2 has 1 of 2. The cooldown with the same index as a full
  // slide slot is dropped from 300 to 0 at once, while the other counts down by one.
  W().SkillSlot[1] = {13, 480, 2, 2};
  W().SkillSlot[2] = {13, 480, 1, 2};
  heroine.cooldowns = {0, 300, 300, 1, 5};
  Update(0);
  // A countdown already at 0 must not go on to -1.
  EXPECT_EQ(heroine.cooldowns[0], 0);
  EXPECT_EQ(heroine.cooldowns[1], 0);    // slide slot already full
  EXPECT_EQ(heroine.cooldowns[2], 299);  // slide slot still charging
  EXPECT_EQ(heroine.cooldowns[3], 0);
  EXPECT_EQ(heroine.cooldowns[4], 4);
}

TEST_F(ActorUpdate, ActorsAreHeldInsideTheMapAfterTheirMove) {
  struct Case {
    double x, y, ex, ey;
  };
  // The range is 240 to 660 with both ends allowed. The third row starts on the ends and must not
  // move, and 239.5 is pulled up to 240.
  for (const Case c : {Case{100, 100, 240, 240}, Case{700, 900, 660, 660},
                       Case{240, 660, 240, 660}, Case{500, 239.5, 500, 240}}) {
    Actor& heroine = W().actors[0];
    heroine.Lx = c.x;
    heroine.Ly = c.y;
    Update(0);
    EXPECT_DOUBLE_EQ(heroine.Lx, c.ex);
    EXPECT_DOUBLE_EQ(heroine.Ly, c.ey);
  }
}

// Frames, counted from 1 after the one that starts it, at which something
// first happens to an actor.
struct Timing {
  int landsAt = -1, endsAt = -1;
};

TEST_F(ActorUpdate, SwingsLandTheirBlowsAtFixedFrames) {
  struct Case {
    int kind, shotKind, sound, lands, ends;
  };
  for (const Case c : {Case{kSerpent, 410, 111, 7, 19}, Case{kBrute, 400, 125, 13, 33}}) {
    W().actorCount = 1;
    W().tt = 0;
    Actor& m = Add(c.kind);
    m.level = 2;
    m.facing = 6;
    m.action = 1;
    platform.sounds.clear();
    Timing t;
    // The limit of 40 makes a swing that never ends fail the check below instead of hanging the
    // test.
    for (int frame = 1; frame <= 40 && t.endsAt < 0; ++frame) {
      AnimateActor(*game, platform, 1);
      if (t.landsAt < 0 && W().tt == 1) t.landsAt = frame;
      if (m.action == 0) t.endsAt = frame;
    }
    EXPECT_EQ(t.landsAt, c.lands) << c.kind;
    EXPECT_EQ(t.endsAt, c.ends) << c.kind;
    ASSERT_EQ(W().tt, 1);
    const Shot& blow = W().shots[0];
    EXPECT_EQ(blow.kind, c.shotKind);
    EXPECT_DOUBLE_EQ(blow.x, 517);  // facing 6: (17, 0) for both
    EXPECT_EQ(blow.owner, 1);
    EXPECT_EQ(blow.team, -1);
    EXPECT_EQ(blow.life, 50);
    EXPECT_EQ(blow.anchorY, 1);
    EXPECT_EQ(m.melee[0], 20);
    EXPECT_EQ(platform.sounds, (std::vector<int>{c.sound}));
  }
  // Checked after the loop, so this is the blow of the last case, the brute at level 2: 8800 to
  // 11400.
  EXPECT_EQ(W().shots[0].damageMin, 2000 * 2 + 4800);
  EXPECT_EQ(W().shots[0].damageMax, 2500 * 2 + 6400);
}

TEST_F(ActorUpdate, TheTongueShootsOnTheTwelfthFrameAndTheBruteHoldsItsPose) {
  Actor& brute = Add(kBrute);
  brute.variant = 2;
  brute.facing = 0;
  brute.goalX[0] = 500;
  brute.goalY[0] = 592;  // aimed 8 lower: straight down, 100 pixels
  int releasedAt = -1;
  // Runs well past the release on purpose, so that a second shot sound or a pose that falls back
  // to standing would show up in the checks.
  for (int frame = 1; frame <= 40; ++frame) {
    AnimateActor(*game, platform, 1);
    if (releasedAt < 0 && W().tt == 1) releasedAt = frame;
  }
  EXPECT_EQ(releasedAt, 12);
  EXPECT_EQ(brute.variant, 3);
  EXPECT_EQ(brute.animFrame, 2);  // the standing cycle stays suspended
  const Shot& tongue = W().shots[0];
  EXPECT_EQ(tongue.kind, 401);
  EXPECT_DOUBLE_EQ(tongue.x, 512);
  EXPECT_DOUBLE_EQ(tongue.y, 506);
  // Straight down is a negative angle here, although y grows downwards on the map.
  EXPECT_NEAR(tongue.angle, -std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(tongue.life, 250);
  EXPECT_EQ(platform.sounds, (std::vector<int>{127}));
}

TEST_F(ActorUpdate, StandingAndWalkingCyclesRunAtTheirKindsPace) {
  struct Case {
    int kind, moving, ticksPerFrame;
  };
  for (const Case c : {Case{kHeroine, 0, 12}, Case{kSerpent, 0, 18}, Case{kCompanion, 0, 18},
                       Case{kBrute, 1, 10}, Case{kSerpent, 1, 6}}) {
    W().actorCount = 1;
    Actor& a = Add(c.kind);
    a.moving = c.moving;
    // Stops one call short of the change, so the next call pins the exact tick. For the heroine
    // the picture is still 0 after 11 calls and becomes 1 on the 12th.
    for (int i = 0; i < c.ticksPerFrame - 1; ++i) AnimateActor(*game, platform, 1);
    EXPECT_EQ(a.animFrame, 0) << c.kind;
    AnimateActor(*game, platform, 1);
    EXPECT_EQ(a.animFrame, 1) << c.kind;
    // Five more pictures from picture 1 pass 5 and come back to 0; for the heroine that is 72
    // calls in total, six times 12.
    for (int i = 0; i < 5 * c.ticksPerFrame; ++i) AnimateActor(*game, platform, 1);
    EXPECT_EQ(a.animFrame, 0) << c.kind;  // six pictures, then round again
  }
}

TEST_F(ActorUpdate, AMonsterEmergesIn61Frames) {
  for (int kind : {kSerpent, kBrute}) {
    W().actorCount = 1;
    Actor& m = Add(kind);
    // Emerging starts at status 1, passes to 2 and ends at 0, when the monster is ready.
    m.status = 1;
    int phaseTwoAt = -1, readyAt = -1;
    for (int frame = 1; frame <= 100 && readyAt < 0; ++frame) {
      AdvanceEmerging(*game, 1);
      if (phaseTwoAt < 0 && m.status == 2) phaseTwoAt = frame;
      if (m.status == 0) readyAt = frame;
    }
    EXPECT_EQ(phaseTwoAt, 37) << kind;  // frames 0-4, six each, then 13 more on 4
    EXPECT_EQ(readyAt, 61) << kind;
    // The removal of the dead counts in this same field, so emerging must not leave a value in it.
    EXPECT_EQ(m.deathTimer, 0);
  }
}

}  // namespace
}  // namespace gh
