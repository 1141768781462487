// The heroine's bag window, the item on the pointer and the quantity
// splitter, frame by frame: input sampling, the window steps, and where a
// test asks for it the battle commands that must not see a window's press.

#include <gtest/gtest.h>

#include "app/game.h"
#include "battle/actor_kinds.h"
#include "battle/item_kinds.h"
#include "support/recording_platform.h"
#include "support/window_input.h"
#include "app/frame.h"

namespace gh {
namespace {

// Plays pointer and key input into the bag window through the fixture's Frame and Click, then
// reads the outcome from the game's interface and world state. BagWindow prepares a battle with
// bag 0 open, and Splitter goes on from there to a stack of seven with its splitter open. Bag
// entries are placed in window pixels but the pointer moves in screen pixels, so the window's
// corner has to be added to aim at an icon. Tests that pass true as the last argument also run the
// player's commands, with a loaded skill slot to show a press that leaks through.
constexpr int kWindowX = 90, kWindowY = 90;

class BagWindow : public test::WindowInput {
 protected:
  void SetUp() override {
    test::HandlesAreIds(*game);
    game->ui.scene = Battle;
    World& w = game->world;
    w.actorCount = 1;
    Actor& heroine = w.actors[0];
    heroine.kind = kHeroine;
    heroine.hp = heroine.maxHp = 5000;
    heroine.Lx = 300;
    heroine.Ly = 300;
    w.cameraX = 150;
    w.cameraY = 180;  // she stands at screen (150, 120)
    // Window 0 shows bag 0; a closed window is -1, not 0.
    w.openBag[0] = 0;
    game->ui.bagWindowX[0] = kWindowX;
    game->ui.bagWindowY[0] = kWindowY;
    // Slot 0 fires a bolt on a free left press, as in a battle.
    w.slotType[0] = 1;
    w.SkillSlot[0].skillId = 1;
    w.SkillSlot[0].charges = w.SkillSlot[0].maxCharges = 8;
  }

  // Entry e of bag 0 with its icon at window pixel (x, y).
  ItemEntry& Put(int e, int item, int amount, double x, double y) {
    Bag& bag = game->world.bags[0];
    // Starting from a blank entry keeps fields such as itemClass from an earlier use of the same
    // entry from surviving.
    bag.entries[e] = ItemEntry{};
    bag.entries[e].item = item;
    bag.entries[e].amount = amount;
    bag.bagItemX[e] = x;
    bag.bagItemY[e] = y;
    return bag.entries[e];
  }
  ItemEntry& Entry(int e) { return game->world.bags[0].entries[e]; }

  void RightClick(int x, int y) {
    Frame(x, y, kMouseRight);
    Frame(x, y);
  }
  // Shift is down for all three frames of the click. The key set is replaced and then emptied, so
  // other keys a test holds are lost.
  void ShiftClick(int x, int y) {
    platform.keys = {Key::LShift};
    Click(x, y);
    platform.keys.clear();
  }
};

// An icon at window pixel (20, 30) is pressed at its middle.
constexpr int kIconX = kWindowX + 20, kIconY = kWindowY + 30;
// Screen (114, 128), which is 4 right of and 8 below the icon's corner at (110, 120); hence the
// grip of (-4, -8) expected after a pick-up.
constexpr int kOnIconX = kIconX + 4, kOnIconY = kIconY + 8;

TEST_F(BagWindow, ShiftClickTakesOneOfTwoTheWholeOfOneAndSplitsThreeOrMore) {
  struct Case {
    bool shift;
    int amount;
    int heldState, heldAmount, left, splitAmount;
  };
  const Case cases[] = {
      {true, 1, kHeldItem, 1, 0, 0},      {true, 2, kHeldItem, 1, 1, 0},
      {true, 7, kSplitterOpen, 0, 7, 3},  {false, 7, kHeldItem, 7, 0, 0},
      {false, 2, kHeldItem, 2, 0, 0},
  };
  for (const Case& c : cases) {
    // SetUp fills in the game, not the platform, so it has to run again for each new game.
    game = NewGame();
    SetUp();
    Put(0, kStoneItem, c.amount, 20, 30);
    if (c.shift) ShiftClick(kOnIconX, kOnIconY);
    else Click(kOnIconX, kOnIconY);
    const Interface& ui = game->ui;
    SCOPED_TRACE(testing::Message() << "shift " << c.shift << ", " << c.amount << " stones");
    EXPECT_EQ(ui.heldState, c.heldState);
    EXPECT_EQ(ui.heldItem.amount, c.heldAmount);
    EXPECT_EQ(Entry(0).amount, c.left);
    EXPECT_EQ(Entry(0).item, c.left > 0 ? kStoneItem : 0);
    // Opening the splitter takes nothing yet: all 7 stay in the bag. In this state heldOffset is
    // the splitter's own screen corner, (94, 120), not a grip relative to the pointer. The choice
    // starts at half, 7 * 50 / 100 = 3 after truncation.
    if (c.heldState == kSplitterOpen) {
      EXPECT_EQ(ui.splitAmount, c.splitAmount);
      EXPECT_DOUBLE_EQ(ui.sliderPos, 16);  // the knob in the middle
      EXPECT_DOUBLE_EQ(ui.heldOffsetX, kIconX - 16);
      EXPECT_DOUBLE_EQ(ui.heldOffsetY, kIconY);
    } else {
      // The pointer keeps its grip on the icon.
      EXPECT_DOUBLE_EQ(ui.heldOffsetX, -4);
      EXPECT_DOUBLE_EQ(ui.heldOffsetY, -8);
    }
  }
}

// Starts each test with 3 of 7 chosen. The base SetUp must run first, as it opens the window that
// the click is aimed at; if the splitter fails to open, the fatal assertion keeps the test body
// from running.
class Splitter : public BagWindow {
 protected:
  void SetUp() override {
    BagWindow::SetUp();
    Put(0, kStoneItem, 7, 20, 30);
    ShiftClick(kOnIconX, kOnIconY);
    ASSERT_EQ(game->ui.heldState, kSplitterOpen);
  }
  // The splitter lies at (sx, sy) = (94, 120).
  static constexpr int sx = kIconX - 16, sy = kIconY, row = sy + 8;
};

TEST_F(Splitter, MinusAndPlusStepTheAmountWithinTheStackAndMoveTheKnob) {
  Click(sx + 2, row);  // minus
  EXPECT_EQ(game->ui.splitAmount, 2);
  EXPECT_NEAR(game->ui.sliderPos, 32.0 * 2 / 7, 1e-9);
  // From 2, five clicks reach 7 and the other four must change nothing.
  for (int i = 0; i < 9; ++i) Click(sx + 50, row);  // plus, past the top
  EXPECT_EQ(game->ui.splitAmount, 7);
  EXPECT_DOUBLE_EQ(game->ui.sliderPos, 32);
  EXPECT_EQ(game->ui.heldState, kSplitterOpen);
}

TEST_F(Splitter, DraggingTheKnobChoosesInProportionAndStopsAtTheEnds) {
  // The track starts 6 pixels into the splitter, the knob is 16 along it, and 4 more put the
  // pointer inside the knob: 94 + 26 = 120. Moving 8 right takes the knob from 16 to 24, 75
  // percent of the 32-pixel track.
  const int knob = sx + 6 + 16 + 4;
  Frame(knob, row, kMouseLeft);
  EXPECT_EQ(game->ui.heldState, kSplitterDrag);
  Frame(knob + 8, row, kMouseLeft);
  EXPECT_DOUBLE_EQ(game->ui.sliderPos, 24);
  EXPECT_EQ(game->ui.splitAmount, 5);  // 7 * 75 / 100, truncated
  Frame(knob + 100, row, kMouseLeft);
  EXPECT_DOUBLE_EQ(game->ui.sliderPos, 32);
  EXPECT_EQ(game->ui.splitAmount, 7);
  Frame(knob - 100, row, kMouseLeft);
  EXPECT_DOUBLE_EQ(game->ui.sliderPos, 0);
  EXPECT_EQ(game->ui.splitAmount, 0);
  Frame(knob - 100, row);
  EXPECT_EQ(game->ui.heldState, kSplitterOpen);
  EXPECT_EQ(Entry(0).amount, 7);
}

TEST_F(Splitter, ClickingOutsideTakesTheChosenAmountWithTheGripAtTheCorner) {
  // This point is outside both the splitter and the bag window. The press takes the 3 chosen at
  // opening and leaves 7 - 3 = 4.
  Click(20, 20);
  EXPECT_EQ(game->ui.heldState, kHeldItem);
  EXPECT_EQ(game->ui.heldItem.item, kStoneItem);
  EXPECT_EQ(game->ui.heldItem.amount, 3);
  EXPECT_EQ(Entry(0).amount, 4);
  EXPECT_DOUBLE_EQ(game->ui.heldOffsetX, -8);
  EXPECT_DOUBLE_EQ(game->ui.heldOffsetY, -8);
}

TEST_F(Splitter, TakingTheWholeStackEmptiesTheEntry) {
  for (int i = 0; i < 4; ++i) Click(sx + 50, row);
  Click(20, 20);
  EXPECT_EQ(game->ui.heldItem.amount, 7);
  EXPECT_EQ(Entry(0).item, 0);
}

TEST_F(Splitter, RightClickOrClickingOutsideAtZeroTakesNothing) {
  RightClick(sx + 20, row);
  EXPECT_EQ(game->ui.heldState, kHeldNothing);
  EXPECT_EQ(Entry(0).amount, 7);

  ShiftClick(kOnIconX, kOnIconY);
  // Three steps down from 3 reach 0, so the click outside closes the splitter with nothing to hand
  // over.
  for (int i = 0; i < 3; ++i) Click(sx + 2, row);
  ASSERT_EQ(game->ui.splitAmount, 0);
  Click(20, 20);
  EXPECT_EQ(game->ui.heldState, kHeldNothing);
  EXPECT_EQ(game->ui.heldItem.item, 0);
  EXPECT_EQ(Entry(0).amount, 7);
}

TEST_F(BagWindow, AHeldStackMergesWithTheSameKindUnderThePointerElseLandsWhereLetGo) {
  Put(0, kStoneItem, 3, 20, 30);
  Put(1, kStoneItem, 5, 40, 50);
  Click(kOnIconX, kOnIconY);
  ASSERT_EQ(game->ui.heldItem.amount, 3);
  // Onto the other stack.
  Click(kWindowX + 40 + 4, kWindowY + 50 + 8);
  EXPECT_EQ(game->ui.heldState, kHeldNothing);
  EXPECT_EQ(Entry(1).amount, 8);
  EXPECT_EQ(Entry(0).item, 0);
  EXPECT_GE(game->world.recountPasses, 2);

  // Onto empty cloth: the icon stays where it was let go.
  Click(kWindowX + 44, kWindowY + 58);
  ASSERT_EQ(game->ui.heldItem.amount, 8);
  // The stack was lifted from entry 1 but lands in entry 0: both are empty by now, and the lower
  // one is used.
  Click(kWindowX + 20, kWindowY + 40);
  EXPECT_EQ(game->ui.heldState, kHeldNothing);
  EXPECT_EQ(Entry(0).amount, 8);
  EXPECT_DOUBLE_EQ(game->world.bags[0].bagItemX[0], 20 - 4);
  EXPECT_DOUBLE_EQ(game->world.bags[0].bagItemY[0], 40 - 8);
}

TEST_F(BagWindow, AFullBagKeepsTheItemOnThePointer) {
  // The entries count as taken even with amount 0, because their item is set. The click at window
  // pixel (30, 20) is clear of the icons piled at (10, 60), and none of them is a stone to merge
  // with.
  for (int e = 0; e < kBagEntries; ++e) Put(e, 100 + e % 4, 0, 10, 60);  // weapons, unstackable
  for (ItemEntry& e : game->world.bags[0].entries) e.itemClass = 1;
  game->ui.heldState = kHeldItem;
  game->ui.heldItem.item = kStoneItem;
  game->ui.heldItem.amount = 2;
  Click(kWindowX + 30, kWindowY + 20);
  EXPECT_EQ(game->ui.heldState, kHeldItem);
  EXPECT_EQ(game->ui.heldItem.amount, 2);
}

TEST_F(BagWindow, TheHighestEntryWinsWhereIconsOverlapAndShowsItsTooltip) {
  Put(3, kStoneItem, 4, 20, 30);
  Put(7, 100, 1, 22, 32);
  Entry(7).itemClass = 1;
  // This is (6, 10) into entry 3's icon and (4, 8) into entry 7's, so both lie under the pointer.
  Frame(kIconX + 6, kIconY + 10);
  EXPECT_EQ(game->ui.hoverWindow, 0);
  EXPECT_EQ(game->ui.hoverEntry, 7);
  EXPECT_EQ(game->ui.tooltipKind, kTooltipItem);
  EXPECT_EQ(game->ui.tooltipData.item, 100);
  EXPECT_DOUBLE_EQ(game->ui.tooltipW, 160);
  EXPECT_DOUBLE_EQ(game->ui.tooltipH, 100);
}

TEST_F(BagWindow, TheEntryTooltipOpensAwayFromTheHeroine) {
  // She stands at screen (150, 120); icons lie at (wx + bx, wy + by).
  struct Case {
    double windowX, windowY;
    double tipX, tipY;
  };
  // The sums take the stones' tooltip as 100 wide and 38 high. In the second case the icon is at
  // (230, 190), so the tooltip's corner is 230 + 16 - 100 - 16 = 130 across and 190 - 38 = 152
  // down. Centring takes off half the size instead, 50 or 19.
  const Case cases[] = {
      {0, 0, 20 + 16 + 0, 30 + 32},                        // far up-left of her
      {210, 160, 230 + 16 - 100 - 16, 190 - 38},           // far down-right
      {130, 0, 150 + 16 - 50, 30 + 32},                     // above her: centred across
      {0, 80, 20 + 16, 110 - 19},                           // level with her: centred up and down
  };
  for (const Case& c : cases) {
    game->ui.bagWindowX[0] = c.windowX;
    game->ui.bagWindowY[0] = c.windowY;
    Put(0, kStoneItem, 4, 20, 30);
    Frame(int(c.windowX) + 24, int(c.windowY) + 38);
    SCOPED_TRACE(testing::Message() << "window at " << c.windowX << "," << c.windowY);
    ASSERT_EQ(game->ui.tooltipKind, kTooltipItem);
    EXPECT_DOUBLE_EQ(game->ui.tooltipX, c.tipX);
    EXPECT_DOUBLE_EQ(game->ui.tooltipY, c.tipY);
  }
}

TEST_F(BagWindow, ADraggedWindowFollowsThePointerAndStopsAtTheLimits) {
  struct Case {
    int toX, toY;
    double x, y;
  };
  // Grabbed 30 pixels in, so the pointer's own limits (0..320 x 0..240)
  // cannot stop the window first.
  const Case cases[] = {{150, 150, 120, 120}, {0, 0, -20, -20}, {320, 240, 280, 200}};
  // In the last two cases the pointer alone would put the window at (-30, -30) and (290, 210); the
  // limits stop it at (-20, -20) and (280, 200).
  for (const Case& c : cases) {
    game->ui.bagWindowX[0] = kWindowX;
    game->ui.bagWindowY[0] = kWindowY;
    Frame(kWindowX + 30, kWindowY + 30);
    Frame(kWindowX + 30, kWindowY + 30, kMouseLeft);
    Frame(c.toX, c.toY, kMouseLeft);
    Frame(c.toX, c.toY, kMouseLeft);
    EXPECT_DOUBLE_EQ(game->ui.bagWindowX[0], c.x) << c.toX;
    EXPECT_DOUBLE_EQ(game->ui.bagWindowY[0], c.y) << c.toY;
    Frame(c.toX, c.toY);
    EXPECT_EQ(game->ui.dragWindow, -1);
  }
}

TEST_F(BagWindow, TheCloseBoxClosesTheWindowAndTheIKeyOpensItAgain) {
  Click(kWindowX + 75, kWindowY + 5);
  EXPECT_EQ(game->world.openBag[0], -1);
  EXPECT_EQ(game->ui.hoverWindow, -1);
  platform.keys = {Key::I};
  Frame(20, 20);
  EXPECT_EQ(game->world.openBag[0], 0);
}

TEST_F(BagWindow, AMapClickWhileHoldingPutsTheStackDownBesideHerAndFiresNothing) {
  Put(0, kStoneItem, 6, 20, 30);
  Click(kOnIconX, kOnIconY, true);
  ASSERT_EQ(game->ui.heldState, kHeldItem);
  // Screen (250, 60) is map point (400, 240), but the stack lands only 6 right of and 6 above the
  // heroine at (300, 300).
  Click(250, 60, true);
  const World& w = game->world;
  EXPECT_EQ(game->ui.heldState, kHeldNothing);
  EXPECT_EQ(game->ui.heldItem.item, 0);
  EXPECT_EQ(w.tt, 0) << "no bolt";
  ASSERT_EQ(w.dropCount, 1);
  EXPECT_EQ(w.drops[0].item, kStoneItem);
  EXPECT_EQ(w.drops[0].amount, 6);
  EXPECT_DOUBLE_EQ(w.drops[0].x, 306);
  EXPECT_DOUBLE_EQ(w.drops[0].y, 294);
  const FloatingTexts& t = game->ui.texts;
  ASSERT_EQ(t.floatCount, 1);
  EXPECT_EQ(t.floatKind[0], 1101);
  EXPECT_DOUBLE_EQ(t.floatX[0], 302);
  EXPECT_DOUBLE_EQ(t.floatY[0], 310);
  EXPECT_EQ(t.floatValue[0], 6);
  EXPECT_EQ(t.floatItem[0], kStoneItem);

  // The same click with nothing held is a bolt.
  Click(250, 60, true);
  EXPECT_EQ(w.tt, 1);
}

TEST_F(BagWindow, NoPressOnTheWindowOrTheSplitterReachesTheBattleAsABolt) {
  Put(0, kStoneItem, 2, 20, 30);
  Put(1, kStoneItem, 7, 40, 50);
  const int splitterRow = kWindowY + 50 + 8;
  platform.keys = {Key::LShift};
  // Take one of two and keep the button down while moving off the window.
  Frame(kOnIconX, kOnIconY, 0, true);
  Frame(kOnIconX, kOnIconY, kMouseLeft, true);
  Frame(250, 60, kMouseLeft, true);
  Frame(250, 60, 0, true);
  Click(kOnIconX, kOnIconY, true);  // back onto its stack
  ASSERT_EQ(Entry(0).amount, 2);
  // Open the splitter on seven, then grab its knob and press its track.
  Click(kWindowX + 44, splitterRow, true);
  platform.keys.clear();
  ASSERT_EQ(game->ui.heldState, kSplitterOpen);
  // The second icon's corner is at screen (130, 140), so the splitter opens at x 114. The knob is
  // then pressed at 114 + 26 = 140 and the track, left of the knob, at 114 + 9 = 123.
  const int sx = kWindowX + 40 - 16;
  Frame(sx + 6 + 16 + 4, splitterRow, kMouseLeft, true);
  Frame(sx + 6 + 16 + 4, splitterRow, 0, true);
  Click(sx + 9, splitterRow, true);
  EXPECT_EQ(game->ui.heldState, kSplitterOpen);
  EXPECT_EQ(game->world.tt, 0);
}

TEST_F(BagWindow, TheWindowDrawsItsCountStacksAndTheHeldItemOverIt) {
  Put(0, kStoneItem, 6, 20, 30);
  game->world.openBagItems[0] = 1;
  game->ui.heldState = kHeldItem;
  game->ui.heldItem.item = kStoneItem;
  game->ui.heldItem.amount = 2;
  game->ui.heldOffsetX = -8;
  game->ui.heldOffsetY = -8;
  game->world.mouseX = 200;
  game->world.mouseY = 200;
  RunInterfaceSteps(*game, platform);
  // Gives the index of the first image drawn at (x, y) from source pixel (sx, sy), or -1 if there
  // is none. Images are recorded in drawing order, so a higher index was painted later and lies on
  // top.
  auto drawn = [&](int x, int y, int sx, int sy) {
    for (std::size_t i = 0; i < platform.images.size(); ++i) {
      const test::RecordedImage& im = platform.images[i];
      if (im.x == x && im.y == y && im.srcX == sx && im.srcY == sy) return int(i);
    }
    return -1;
  };
  const int frame = drawn(kWindowX, kWindowY, 0, 96);
  const int stack = drawn(kIconX, kIconY, 112, 0);
  const int held = drawn(192, 192, 112, 0);
  ASSERT_GE(frame, 0);
  EXPECT_EQ(platform.images[frame].blendMode, 1);
  EXPECT_EQ(platform.images[frame].blendParam, 190);
  // The frame's index is at least 0 here, so a stack that was not drawn, at -1, fails this check
  // as well.
  EXPECT_GT(stack, frame);
  EXPECT_GT(held, stack);
  EXPECT_EQ(platform.images[held].blendMode, 0);
}

}  // namespace
}  // namespace gh
