// The status window and the skill bar's management: tabs, picking and moving
// slots, linking a carried stack, the bin and the discard dialog, and the
// number display.
#include <string>

#include <gtest/gtest.h>

#include "app/game.h"
#include "battle/actor_kinds.h"
#include "battle/item_kinds.h"
#include "battle/table_maintenance.h"
#include "support/call_log_platform.h"
#include "support/recording_platform.h"
#include "support/window_input.h"
#include "app/frame.h"
#include "ui/status_window.h"

namespace gh {
namespace {

// The window at (100, 40): slot k lies at (112 + 17 (k % 5), 88 + 18 (k / 5)).
constexpr int kX = 100, kY = 40;
// The final 8 in SlotX and SlotY aims at the middle of a 16 by 16 slot, so a click is not on an
// edge. Slot 6 is column 1 of row 1: x = 100 + 12 + 17 + 8 = 137 and y = 40 + 48 + 18 + 8 = 114.
int SlotX(int k) { return kX + 12 + 17 * (k % 5) + 8; }
int SlotY(int k) { return kY + 48 + 18 * (k / 5) + 8; }
constexpr int kBinX = kX + 88, kBinY = kY + 108;

// Starts each test with the window already open on actor 0 at its second tab, and with skills in
// slots 0 and 1. The tests tell the two skills apart by their ids, 1 and 13, so those must stay
// different.
class StatusWindow : public test::WindowInput {
 protected:
  void SetUp() override {
    test::HandlesAreIds(*game);
    Interface& ui = game->ui;
    ui.scene = Battle;
    ui.statusActor = 0;
    ui.statusTab = 1;
    ui.statusX = kX;
    ui.statusY = kY;
    World& w = game->world;
    w.actorCount = 1;
    w.actors[0].kind = kHeroine;
    w.actors[0].hp = w.actors[0].maxHp = 5000;
    w.actors[0].Lx = w.actors[0].Ly = 300;
    w.cameraX = w.cameraY = 150;
    SetSkill(0, 1, 8, 240);
    SetSkill(1, 13, 2, 480);
  }
  // The record is reset before it is filled, so no field keeps a value from an earlier skill.
  // Charges start at the maximum; a test that needs a spent skill lowers them itself.
  void SetSkill(int k, int id, int charges, int reload) {
    World& w = game->world;
    w.slotType[k] = 1;
    w.SkillSlot[k] = SkillRecord{};
    w.SkillSlot[k].skillId = id;
    w.SkillSlot[k].charges = w.SkillSlot[k].maxCharges = charges;
    w.SkillSlot[k].reloadTime = reload;
  }
  // Puts a stack in the hand without taking it from a bag, so the amount comes on top of whatever
  // the test puts in the bags.
  void Hold(int item, int amount) {
    game->ui.heldState = kHeldItem;
    game->ui.heldItem = ItemEntry{};
    game->ui.heldItem.item = item;
    game->ui.heldItem.amount = amount;
  }
};

TEST_F(StatusWindow, TOpensItOnTheHeroineTAgainOrTheCloseBoxClosesIt) {
  // SetUp leaves the window open, so it is closed here first; otherwise the first T would close
  // it.
  game->ui.statusActor = -1;
  platform.keys = {Key::T};
  Frame(10, 10);
  EXPECT_EQ(game->ui.statusActor, 0);
  // A frame with no key held separates the two presses, so the second T counts as a new press and
  // not as the first one still held.
  platform.keys.clear();
  Frame(10, 10);
  platform.keys = {Key::T};
  Frame(10, 10);
  EXPECT_EQ(game->ui.statusActor, -1);
  platform.keys.clear();
  Frame(10, 10);

  platform.keys = {Key::T};
  Frame(10, 10);
  platform.keys.clear();
  Click(kX + 104, kY + 6);
  EXPECT_EQ(game->ui.statusActor, -1);
}

TEST_F(StatusWindow, TheTabButtonsSwitchTabsAndDropAPickedSlot) {
  Click(SlotX(0), SlotY(0));
  ASSERT_EQ(game->ui.heldState, kSlotPicked);
  Click(kX + 8, kY + 14);
  EXPECT_EQ(game->ui.statusTab, 0);
  EXPECT_EQ(game->ui.heldState, kHeldNothing);
  // The pointer only rests on the second tab here, with no button down, so the hover and its
  // tooltip are checked while the first tab is still showing.
  Frame(kX + 26, kY + 14);
  EXPECT_EQ(game->ui.statusHover, kStatusOverSecondTab);
  EXPECT_EQ(game->ui.tooltipKind, kTooltipTab);
  EXPECT_DOUBLE_EQ(game->ui.tooltipW, 126);
  Click(kX + 26, kY + 14);
  EXPECT_EQ(game->ui.statusTab, 1);
}

TEST_F(StatusWindow, MovingSlotZeroOntoSlotThreeCarriesItsReloadCounter) {
  game->world.actors[0].cooldowns[0] = 120;
  // A spent skill with its counter running is the case where losing the counter in a move would
  // matter.
  game->world.SkillSlot[0].charges = 0;
  Click(SlotX(0), SlotY(0));
  EXPECT_EQ(game->ui.pickedSlot, 0);
  Click(SlotX(3), SlotY(3));
  const World& w = game->world;
  EXPECT_EQ(game->ui.heldState, kHeldNothing);
  EXPECT_EQ(w.slotType[3], 1);
  EXPECT_EQ(w.SkillSlot[3].skillId, 1);
  EXPECT_EQ(w.SkillSlot[3].reloadTime, 240);
  EXPECT_EQ(w.actors[0].cooldowns[3], 120);
  EXPECT_EQ(w.slotType[0], 0);
  EXPECT_EQ(w.SkillSlot[0].skillId, 0);
  EXPECT_EQ(w.actors[0].cooldowns[0], 0);

  // Two skills exchange both ways.
  Click(SlotX(1), SlotY(1));
  // Slot 3 now holds skill 1 with 120 on its counter and slot 1 holds skill 13 with none. After
  // the exchange the 120 must be in slot 1, having travelled from 0 to 3 to 1 without running down
  // during the clicks.
  Click(SlotX(3), SlotY(3));
  EXPECT_EQ(w.SkillSlot[1].skillId, 1);
  EXPECT_EQ(w.actors[0].cooldowns[1], 120);
  EXPECT_EQ(w.SkillSlot[3].skillId, 13);
}

TEST_F(StatusWindow, APickedSlotIsLetGoByAClickOutsideOrARightClick) {
  Click(SlotX(1), SlotY(1));
  ASSERT_EQ(game->ui.heldState, kSlotPicked);
  // The point (20, 220) is left of the window's edge at x = 100 and below its bottom at y = 200.
  Frame(20, 220, kMouseRight);
  EXPECT_EQ(game->ui.heldState, kHeldNothing);
  EXPECT_EQ(game->input.rightTaken, 1);
  // Lets the right button up before the next left click.
  Frame(20, 220);
  Click(SlotX(1), SlotY(1));
  Click(20, 220);
  EXPECT_EQ(game->ui.heldState, kHeldNothing);
  EXPECT_EQ(game->world.SkillSlot[1].skillId, 13);
}

TEST_F(StatusWindow, TheBinRefusesAReloadingSkillAndAsksBeforeThrowingOneAway) {
  World& w = game->world;
  w.actors[0].cooldowns[1] = 30;
  Click(SlotX(1), SlotY(1));
  Click(kBinX, kBinY);
  EXPECT_EQ(game->ui.heldState, kSlotPicked) << "still reloading";
  EXPECT_EQ(w.slotType[1], 1);

  // The refused click left the slot picked, so the bin can be clicked again without picking the
  // slot anew.
  w.actors[0].cooldowns[1] = 0;
  Click(kBinX, kBinY);
  ASSERT_EQ(game->ui.heldState, kDiscardDialog);
  Click(200, 200);  // outside both buttons: swallowed
  EXPECT_EQ(game->ui.heldState, kDiscardDialog);
  Click(118, 90);  // no
  EXPECT_EQ(game->ui.heldState, kHeldNothing);
  EXPECT_EQ(w.slotType[1], 1);

  Click(SlotX(1), SlotY(1));
  Click(kBinX, kBinY);
  Click(74, 90);  // yes
  EXPECT_EQ(game->ui.heldState, kHeldNothing);
  EXPECT_EQ(w.slotType[1], 0);
  EXPECT_EQ(w.SkillSlot[1].skillId, 0);
  EXPECT_EQ(w.SkillSlot[1].maxCharges, 0);
}

TEST_F(StatusWindow, TheDialogTakesItsPressBeforeTheBattleWhereverTheWindowLies) {
  game->ui.statusX = 200;  // the buttons lie outside the window
  // The dialog is set up directly: pickedSlot names the slot that a yes will empty.
  game->ui.heldState = kDiscardDialog;
  game->ui.pickedSlot = 1;
  Click(74, 90, true);
  EXPECT_EQ(game->world.slotType[1], 0);
  EXPECT_EQ(game->world.tt, 0) << "the press fired a bolt";
}

TEST_F(StatusWindow, ACarriedStackLinksToAnEmptySlotAndGoesBackIntoTheBag) {
  World& w = game->world;
  w.bags[0].entries[0].item = kStoneItem;
  w.bags[0].entries[0].amount = 4;
  Hold(kStoneItem, 3);
  Click(SlotX(2), SlotY(2), true);
  EXPECT_EQ(w.slotType[2], 2);
  EXPECT_EQ(w.SkillSlot[2].skillId, kStoneItem);
  EXPECT_EQ(game->ui.heldState, kHeldNothing);
  // The returned stack of 3 takes the next free entry; it is not merged into the 4 already in
  // entry 0.
  EXPECT_EQ(w.bags[0].entries[1].item, kStoneItem);
  EXPECT_EQ(w.bags[0].entries[1].amount, 3);
  EXPECT_EQ(w.tt, 0) << "the click fired a bolt";
  while (w.recountPasses > 0) MaintainTables(*game);
  // The count covers both stacks of the kind, 4 + 3 = 7. It is ready only once recountPasses has
  // come down to 0, hence the loop before it.
  EXPECT_EQ(w.SkillSlot[2].charges, 7);

  // A second stack of the same kind cannot be linked again.
  Hold(kStoneItem, 2);
  Click(SlotX(4), SlotY(4));
  EXPECT_EQ(w.slotType[4], 0);
  EXPECT_EQ(game->ui.heldState, kHeldItem);
}

TEST_F(StatusWindow, WithAFullBagTheLinkStandsAndTheStackStaysHeld) {
  // Every entry is occupied by another item, so the carried stack has neither a free entry nor one
  // of its own kind to go to.
  for (ItemEntry& e : game->world.bags[0].entries) e.item = 100, e.itemClass = 1;
  Hold(kStoneItem, 3);
  Click(SlotX(5), SlotY(5));
  EXPECT_EQ(game->world.slotType[5], 2);
  EXPECT_EQ(game->ui.heldState, kHeldItem);
  EXPECT_EQ(game->ui.heldItem.amount, 3);
}

TEST_F(StatusWindow, AnItemLinkGoesIntoTheBinAtOnce) {
  World& w = game->world;
  w.slotType[6] = 2;
  w.SkillSlot[6].skillId = kStoneItem;
  w.SkillSlot[6].charges = 5;
  Click(SlotX(6), SlotY(6));
  Click(kBinX, kBinY);
  EXPECT_EQ(game->ui.heldState, kHeldNothing);
  EXPECT_EQ(w.slotType[6], 0);
  EXPECT_EQ(w.SkillSlot[6].skillId, 0);
}

TEST_F(StatusWindow, HoveringShowsTheTooltipOfStatsEquipmentAndEmptySlots) {
  struct Case {
    int tab, x, y;
    int kind;
    double tipX, tipY, w;
    const char* text;
  };
  // Tooltip positions follow the window, not the pointer. The label counts slots from 1, so slot 9
  // reads 10, and its extra digit makes the box 140 wide instead of 130.
  const Case cases[] = {
      {1, SlotX(9), SlotY(9), kTooltipEmptySlot, kX + 4, kY + 24, 140, "空スロット:10番"},
      {1, SlotX(2), SlotY(2), kTooltipEmptySlot, kX + 4, kY + 24, 130, "空スロット:3番"},
      {0, kX + 8, kY + 44, kTooltipStat, kX + 4, kY + 42 - 32, 28, "HP"},
      {0, kX + 8, kY + 70, kTooltipStat, kX + 4, kY + 66 - 32, 60, "攻撃力"},
      {0, kX + 12 + 34 + 8, kY + 130 + 8, kTooltipEquipment, kX + 12, kY + 86, 112, "装備[首飾り]"},
      {0, kX + 12 + 8, kY + 112 + 8, kTooltipEquipment, kX + 12, kY + 86, 80, "装備[手]"},
  };
  for (const Case& c : cases) {
    game->ui.statusTab = c.tab;
    Frame(c.x, c.y);
    SCOPED_TRACE(c.text);
    ASSERT_EQ(game->ui.tooltipKind, c.kind);
    EXPECT_DOUBLE_EQ(game->ui.tooltipX, c.tipX);
    EXPECT_DOUBLE_EQ(game->ui.tooltipY, c.tipY);
    EXPECT_DOUBLE_EQ(game->ui.tooltipW, c.w);
    EXPECT_DOUBLE_EQ(game->ui.tooltipH, 24);
    char text[64];
    StatusTooltipText(game->ui, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(StatusWindow, ADraggedWindowFollowsThePointerAndStopsAtTheLimits) {
  struct Case {
    int toX, toY;
    double x, y;
  };
  // The grab point is (20, 30) into the window, so the pointer at (150, 100) puts it at (130, 70).
  // At (0, 0) it would be (-20, -30), and y stops at -20; at (320, 240) it would be (300, 210),
  // held to (280, 200).
  const Case cases[] = {{150, 100, 130, 70}, {0, 0, -20, -20}, {320, 240, 280, 200}};
  for (const Case& c : cases) {
    game->ui.statusX = kX;
    game->ui.statusY = kY;
    // A frame with the button up comes first, so the next one is a fresh press.
    Frame(kX + 20, kY + 30);
    Frame(kX + 20, kY + 30, kMouseLeft);  // free parchment: grabbed 20, 30 in
    EXPECT_EQ(game->ui.statusHover, kStatusDragged);
    Frame(c.toX, c.toY, kMouseLeft);
    EXPECT_DOUBLE_EQ(game->ui.statusX, c.x) << c.toX;
    EXPECT_DOUBLE_EQ(game->ui.statusY, c.y) << c.toY;
    // Releasing ends the drag, so the next case can put the window back and grab it again.
    Frame(c.toX, c.toY);
  }
}

TEST(NumberDisplay, MarksThousandsAndMillionsOrShowsNothing) {
  struct Case {
    int current, maximum;
    const char* text;
  };
  // Values are shown in hundredths, cut down to whole numbers: 5000 gives 50. From 1000000 on, the
  // shown 10000 becomes 10K, and 150000000, shown as 1500000, becomes 1M. Each side picks its own
  // mark, as in 50/20K.
  const Case cases[] = {
      {5000, 5000, "50/50"},
      {999900, 999900, "9999/9999"},
      {1000000, 1000000, "10K/10K"},
      {5000, 2000000, "50/20K"},
      {150000000, 200000000, "1M/2M"},
      {5000, 300000000, "50/3M"},
      {2000000, 300000000, "20K/3M"},
      {2000000, 5000, ""},  // a larger current than maximum has no form
      {0, 0, "0/0"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(NumberPairText(c.current, c.maximum).data(), c.text) << c.current << "/" << c.maximum;
  }
}

class StatusWindowDrawing : public StatusWindow {
 protected:
  void Draw() {
    // Emptying the log first keeps the positions that IndexOf returns within a single drawing
    // pass.
    fake.calls.clear();
    RunInterfaceSteps(*game, fake);
  }
  bool Called(const std::string& call) const {
    for (const std::string& c : fake.calls)
      if (c == call) return true;
    return false;
  }
  int IndexOf(const std::string& prefix) const { return fake.IndexOf(prefix); }
  test::CallLogPlatform fake;
};

TEST_F(StatusWindowDrawing, ALinkedSlotShowsItsIconAndCountCappedAt99) {
  World& w = game->world;
  w.slotType[2] = 2;
  w.SkillSlot[2].skillId = kStoneItem;
  w.SkillSlot[2].charges = 140;
  Draw();
  // This is the slot's top left corner, (146, 88), without the 8 that SlotX and SlotY add for
  // clicking.
  const int x = kX + 12 + 34, y = kY + 48;
  EXPECT_TRUE(Called("DrawImageRect " + std::to_string(x) + " " + std::to_string(y) + " 112 0 16 16 114 1 0"));
  EXPECT_TRUE(Called("DrawText " + std::to_string(x) + " " + std::to_string(y - 2) + " c8fafa 99"));
}

TEST_F(StatusWindowDrawing, WindowsDrawUnderTheHeldItemAndTooltipsAfterTheCursor) {
  game->world.openBag[0] = 0;
  game->ui.bagWindowX[0] = 90;
  game->ui.bagWindowY[0] = 90;
  game->ui.tooltipKind = kTooltipItem;
  game->ui.tooltipData.item = kStoneItem;
  game->ui.tooltipData.amount = 3;
  game->ui.tooltipX = 10;
  game->ui.tooltipY = 20;
  game->ui.tooltipW = 100;
  game->ui.tooltipH = 38;
  game->world.mouseX = 50;
  game->world.mouseY = 50;
  Draw();
  const int parchment = IndexOf("DrawImageRect 100 40 320 0 112 160 114");
  const int bag = IndexOf("DrawImageRect 90 90 0 96 80 80 114");
  // The cursor image is drawn 2 left of and 4 above the mouse at (50, 50).
  const int cursor = IndexOf("DrawImageRect 48 46 ");
  // The box is logged by its corners: 10 + 100 = 110 and 20 + 38 = 58.
  const int box = IndexOf("DrawBox 10 20 110 58 000001 1");
  const int name = IndexOf("DrawText 14 24 ffffff 魔法石[3]");
  // The parchment must be found first; each later position must then exceed one that is at least
  // 0, so a call that is missing fails too.
  ASSERT_GE(parchment, 0);
  EXPECT_GT(bag, parchment);
  EXPECT_GT(cursor, bag);
  EXPECT_GT(box, cursor);
  EXPECT_GT(name, box);
  EXPECT_TRUE(Called("DrawText 14 40 ffffff 素材"));
  // Ends as the last font change before the name is drawn. It must come after the box, which shows
  // that the tooltip sets its own face and does not rely on one left by earlier drawing.
  int face = -1;
  for (int i = 0; i < name; ++i)
    if (fake.calls[i].rfind("SetFontFace ", 0) == 0) face = i;
  ASSERT_GT(face, box);
  EXPECT_EQ(fake.calls[face], "SetFontFace ＭＳ 明朝 0");
}

}  // namespace
}  // namespace gh
