// The heroine's commands: walking, facing, aiming, hovering and picking up drops.
#include <gtest/gtest.h>

#include <cmath>

#include "app/game.h"
#include "battle/actor_kinds.h"
#include "battle/commands.h"
#include "battle/floating_text_kinds.h"
#include "battle/item_kinds.h"
#include "battle/prop_codes.h"
#include "support/recording_platform.h"
#include "ui/drop_tooltip.h"

namespace gh {
namespace {

// The heroine at (420, 420) with the camera so that she stands at screen
// (148, 105), as it is placed with no look-ahead.
class Commands : public ::testing::Test {
 protected:
  // Gives each test a heroine in slot 0 who is healthy and has bolts left, so a refused command
  // comes from the condition that the test itself sets.
  void SetUp() override {
    World& w = game->world;
    game->ui.scene = Battle;
    Actor* heroine = CreateActor(w);
    heroine->kind = kHeroine;
    heroine->hp = heroine->maxHp = 5000;
    heroine->Lx = 420;
    heroine->Ly = 420;
    w.cameraX = 272;
    w.cameraY = 315;
    w.SkillSlot[0].charges = 8;
    PointAt(156, 113);  // on her anchor + (8, 8): no direction at all
  }
  // Takes screen pixels, not map positions; the camera offset has to be taken off before a map
  // position is passed in.
  void PointAt(int x, int y) {
    game->world.mouseX = x;
    game->world.mouseY = y;
  }
  Actor& Heroine() { return game->world.actors[0]; }
  // A new drop gets the next index, so a second call in one test makes drop 1. The reference lets
  // a test move the drop or see it emptied later.
  Drop& AddStones(double x, double y, int amount) {
    Drop* d = CreateDrop(game->world);
    d->item = kStoneItem;
    d->amount = amount;
    d->value = 2;
    d->x = x;
    d->y = y;
    return *d;
  }
  // The pointer on the middle of a drop's icon.
  void PointAtDrop(const Drop& d) {
    // A drop at (400, 400) gives (400 - 272 + 4, 400 - 315 + 18) = (132, 103), the centre of the
    // icon box from 124 to 140 and 95 to 111. Fractions are cut off by the cast.
    PointAt(static_cast<int>(d.x - game->world.cameraX + 4),
            static_cast<int>(d.y - game->world.cameraY + 18));
  }

  std::unique_ptr<Game> game = NewGame();
  test::RecordingPlatform platform;
};

TEST_F(Commands, WalkingKeysMoveByTheirRule) {
  struct Case {
    std::set<int> keys;
    double dx, dy;
    int walkFacing;  // -1: she stays put
  };
  // A diagonal step moves 1.065 along both axes, about 1.51 in a straight line, so walking
  // diagonally is hardly faster than the plain 1.5.
  const double d = 1.5 * 0.71;
  // The last three rows must leave her standing: opposite keys cancel, and W held together with A
  // and D does not fall back to walking up.
  for (const Case& c : {Case{{Key::D}, 1.5, 0, 6}, Case{{Key::A}, -1.5, 0, 2},
                        Case{{Key::W}, 0, -1.5, 4}, Case{{Key::S}, 0, 1.5, 0},
                        Case{{Key::W, Key::D}, d, -d, 5}, Case{{Key::W, Key::A}, -d, -d, 3},
                        Case{{Key::S, Key::D}, d, d, 7}, Case{{Key::S, Key::A}, -d, d, 1},
                        Case{{Key::W, Key::A, Key::D}, 0, 0, -1},
                        Case{{Key::A, Key::D}, 0, 0, -1}, Case{{}, 0, 0, -1}}) {
    Heroine().Lx = Heroine().Ly = 420;
    // 9 is none of the eight directions, 0 to 7, so it shows whether the facing was written at
    // all.
    Heroine().walkFacing = 9;
    Heroine().moving = 0;
    platform.keys = c.keys;
    WalkHeroine(*game, platform);
    EXPECT_NEAR(Heroine().Lx - 420, c.dx, 1e-9);
    EXPECT_NEAR(Heroine().Ly - 420, c.dy, 1e-9);
    EXPECT_EQ(Heroine().walkFacing, c.walkFacing == -1 ? 9 : c.walkFacing);
    EXPECT_EQ(Heroine().moving, c.walkFacing == -1 ? 0 : 1);
  }
}

TEST_F(Commands, AimingHalvesHerSpeedAndBusyOrFailedSheStandsStill) {
  platform.keys = {Key::D};
  game->world.heroineAiming = 1;
  WalkHeroine(*game, platform);
  // Half of the usual 1.5 is 0.75.
  EXPECT_DOUBLE_EQ(Heroine().Lx, 420.75);
  game->world.heroineAiming = 0;

  struct Stop {
    int action, hp, status, result;
  };
  // Each row breaks one condition and keeps the others good: sliding, health below one shown
  // point, a status other than 0, and the battle results 1 and 2.
  for (const Stop s : {Stop{14, 5000, 0, 0}, Stop{0, 99, 0, 0}, Stop{0, 5000, 1, 0},
                       Stop{0, 5000, 0, 1}, Stop{0, 5000, 0, 2}}) {
    Heroine().Lx = 420;
    Heroine().action = s.action;
    Heroine().hp = s.hp;
    Heroine().status = s.status;
    game->world.battleResult = s.result;
    WalkHeroine(*game, platform);
    EXPECT_DOUBLE_EQ(Heroine().Lx, 420);
  }
  // After a win she still walks, to the exit.
  Heroine().action = Heroine().status = 0;
  Heroine().hp = 5000;
  game->world.battleResult = 5;
  WalkHeroine(*game, platform);
  EXPECT_DOUBLE_EQ(Heroine().Lx, 421.5);
}

TEST_F(Commands, SheFacesThePointerButNotWhileSliding) {
  PointAt(260, 113);  // straight to her right
  FaceHeroine(*game);
  EXPECT_EQ(Heroine().facing, 6);
  EXPECT_EQ(Heroine().walkFacing, 0);  // no button: walking direction kept

  // With the right button down her walking direction follows the pointer too; without it the
  // earlier check saw it stay at 0.
  game->input.rightDown = 1;
  PointAt(156, 10);  // above her
  FaceHeroine(*game);
  EXPECT_EQ(Heroine().facing, 4);
  EXPECT_EQ(Heroine().walkFacing, 4);

  Heroine().action = 14;
  // Pointing left would turn her to 2, so a facing still at 4 proves that the slide blocked the
  // turn.
  PointAt(20, 113);
  FaceHeroine(*game);
  EXPECT_EQ(Heroine().facing, 4);
}

TEST_F(Commands, AimingTakesAFreePressWhileBoltsAreLeft) {
  InputState& in = game->input;
  in.leftDown = 1;
  AimHeroine(*game);
  EXPECT_EQ(game->world.heroineAiming, 1);
  EXPECT_EQ(in.leftUsed, 2);

  // Cleared before the next call, so that a 1 afterwards could only come from that call.
  game->world.heroineAiming = 0;
  game->world.SkillSlot[0].charges = 0;
  AimHeroine(*game);
  EXPECT_EQ(game->world.heroineAiming, 0);
  game->world.SkillSlot[0].charges = 8;
  // The charges are back at 8 and the button is still down, so the refusal below rests on the
  // press having been taken already.
  in.leftTaken = 1;
  AimHeroine(*game);
  EXPECT_EQ(game->world.heroineAiming, 0);
}

TEST_F(Commands, DropIconBoxIsStrictAndReachIsFiftyPixelsInclusive) {
  const Drop& drop = AddStones(400, 400, 3);  // icon box x 124..140, y 95..111 exclusive
  struct Case {
    int x, y;
    bool hovered;
  };
  // The rows test the box edges: 124 and 140 miss while 125 and 139 hit, and likewise 95 and 111
  // miss in height.
  for (const Case c : {Case{124, 100, false}, Case{125, 100, true}, Case{139, 110, true},
                       Case{140, 100, false}, Case{130, 95, false}, Case{130, 111, false}}) {
    PointAt(c.x, c.y);
    HoverDrops(*game);
    EXPECT_EQ(game->world.hoveredDrop, c.hovered ? 0 : -1) << c.x << "," << c.y;
  }
  // The pointer 50 pixels from her screen point (148, 105) on both axes reaches.
  Drop& far = AddStones(148 - 50 + 272 - 4, 105 + 50 + 315 - 18, 1);
  PointAtDrop(far);
  ASSERT_EQ(game->world.mouseX, 98);
  ASSERT_EQ(game->world.mouseY, 155);
  HoverDrops(*game);
  // Index 1, since the drop made first holds index 0. Hovering and reach are separate results:
  // hoveredDrop says what is under the pointer, pickDrop what she can take.
  EXPECT_EQ(game->world.hoveredDrop, 1);
  EXPECT_EQ(game->world.pickDrop, 1);
  // The pointer moves along with the drop to x 97, now 51 pixels from her. The drop is still
  // hovered but out of reach.
  far.x -= 1;
  PointAtDrop(far);
  HoverDrops(*game);
  EXPECT_EQ(game->world.hoveredDrop, 1);
  EXPECT_EQ(game->world.pickDrop, -1);
  (void)drop;
}

TEST_F(Commands, APropHidesADropButTheCrystalDoesNot) {
  const Drop& drop = AddStones(470, 420, 1);  // right of her
  Prop* prop = CreateProp(game->world);
  prop->x = 440;
  prop->y = 400;
  // The same prop is tried as the crystal first and as kind 3 second, so the second pass must also
  // clear the hover that the first one set.
  for (int kind : {kCrystalProp, 3}) {
    prop->kind = kind;
    PointAtDrop(drop);
    HoverDrops(*game);
    EXPECT_EQ(game->world.hoveredDrop, kind == kCrystalProp ? 0 : -1) << kind;
  }
}

TEST_F(Commands, NoDropIsHoveredWhileAPressIsHeldOrOverAWindow) {
  const Drop& drop = AddStones(430, 420, 1);
  PointAtDrop(drop);
  game->input.inputHeld = 1;
  HoverDrops(*game);
  EXPECT_EQ(game->world.hoveredDrop, -1);
  // Released again so that the window hover is the one thing left to forbid the drop.
  game->input.inputHeld = 0;
  game->ui.statusHover = 0;
  HoverDrops(*game);
  EXPECT_EQ(game->world.hoveredDrop, -1);
}

TEST_F(Commands, PickingUpStacksStonesAndSpendsThePress) {
  World& w = game->world;
  // The stack sits in entry 2 with free entries before it, so the stones must look for their own
  // kind before taking a free place: 4 and 3 make 7.
  w.bags[0].entries[2] = {kStoneItem, 0, 4, 2, {}};
  Drop& drop = AddStones(430, 420, 3);
  PointAtDrop(drop);
  game->input.leftDown = 1;
  // Hovering comes before the commands because it marks the drop within reach.
  HoverDrops(*game);
  RunPlayerCommands(*game, platform);

  EXPECT_EQ(w.bags[0].entries[2].amount, 7);
  EXPECT_EQ(drop.item, 0);
  EXPECT_EQ(w.compactPasses, 2);
  EXPECT_GE(w.recountPasses, 1);
  // The press is marked as taken, the same flag that makes AimHeroine refuse, so picking up does
  // not also start aiming.
  EXPECT_EQ(game->input.leftTaken, 1);
  EXPECT_EQ(w.heroineAiming, 0);  // the press fires nothing
  EXPECT_EQ(w.tt, 0);
  ASSERT_EQ(game->ui.texts.floatCount, 1);
  EXPECT_EQ(game->ui.texts.floatKind[0], kFloatPickedUp);
  EXPECT_EQ(game->ui.texts.floatValue[0], 3);
  EXPECT_DOUBLE_EQ(game->ui.texts.floatY[0], 430);
}

TEST_F(Commands, APieceTakesANewEntryAndAFullBagLeavesTheDrop) {
  World& w = game->world;
  // An equal piece is already in the bag; pieces do not stack, so the new one must go to entry 1.
  w.bags[0].entries[0] = {100, 1, 0, 0, {}};
  Drop& sword = *CreateDrop(w);
  sword = Drop{};
  // Assigns just the item part of the drop, which is why the position is set separately on the
  // next line.
  static_cast<ItemEntry&>(sword) = {100, 1, 0, 0, {}};
  sword.x = sword.y = 425;
  // The two rolls decide where the piece lies in the bag: 7 and 30 place it at (17, 46).
  platform.randoms = {7, 30};
  PointAtDrop(sword);
  game->input.leftDown = 1;
  HoverDrops(*game);
  PickUpDrop(*game, platform);
  EXPECT_EQ(w.bags[0].entries[1].item, 100);
  EXPECT_DOUBLE_EQ(w.bags[0].bagItemX[1], 17);
  EXPECT_DOUBLE_EQ(w.bags[0].bagItemY[1], 46);

  // Every entry holds a piece, so the stones have neither a stack nor a free place.
  for (ItemEntry& e : w.bags[0].entries) e = {100, 1, 0, 0, {}};
  Drop& stones = AddStones(425, 425, 2);
  // The press must count as fresh again; otherwise the drop could stay for that reason and not
  // because the bag is full.
  game->input.leftTaken = 0;
  PointAtDrop(stones);
  HoverDrops(*game);
  PickUpDrop(*game, platform);
  EXPECT_EQ(stones.item, kStoneItem);
}

TEST_F(Commands, DropTooltipOpensAwayFromTheHeroine) {
  struct Case {
    double x, y;
    double tipX, tipY;
  };
  // Stones: a 100 x 38 box; screen x of the drop + 16 + ox, screen y + oy.
  for (const Case c : {Case{500, 500, 228 + 16 - 116, 185 - 38},
                       Case{500, 400, 228 + 16 - 116, 85 + 32},
                       Case{300, 500, 28 + 16, 185 - 38}, Case{300, 400, 28 + 16, 85 + 32},
                       Case{440, 400, 168 + 16 - 50, 85 + 32}}) {
    // Starts the drops over so that each case's drop has index 0.
    game->world.dropCount = 0;
    const Drop& d = AddStones(c.x, c.y, 1);
    PointAtDrop(d);
    HoverDrops(*game);
    // Needs the hover result first. The box goes left of a drop on her right, right of one on her
    // left, and is centred when the drop is only 20 to the side; it rises above a drop below her
    // and hangs under one above her. For (500, 500) that is (128, 147).
    PlaceDropTooltip(*game);
    ASSERT_EQ(game->world.hoveredDrop, 0);
    EXPECT_EQ(game->ui.tooltipKind, 1);
    EXPECT_DOUBLE_EQ(game->ui.tooltipX, c.tipX) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(game->ui.tooltipY, c.tipY) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace gh
