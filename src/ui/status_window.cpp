/*
 * Runs and paints a movable battle panel with two tabs, and a modal yes/no dialog. The input steps
 * work together through Interface: statusHover tells what lies under the pointer, heldState what
 * the pointer carries, pickedSlot which slot a pick or the dialog concerns, while leftUsed and
 * leftTaken in InputState mark a press as spent. RunWindowInput calls the dialog first, then the
 * drag, the window itself and last the start of a drag; the drag relies on last frame's
 * statusHover, which the window step resets. Tooltips are only prepared here, and
 * StatusTooltipText later turns kind and index into words.
 */
#include "ui/status_window.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/assets.h"
#include "app/game.h"
#include "app/sheet_ids.h"
#include "battle/skill_codes.h"
#include "input/menu_entry.h"
#include "platform/platform.h"
#include "ui/screens.h"
#include "ui/windows.h"

namespace gh {

namespace {

constexpr int kWindowW = 112, kWindowH = 160;
// The lower bound serves both axes. At -20 the window still shows 92 of its 112 pixels of width.
constexpr double kWindowMinPos = -20, kWindowMaxX = 280, kWindowMaxY = 200;
constexpr int kMultiSlotTabIndex = 1;
constexpr int kLinkCharges = 10;  // until the recount puts the bag's total in
// Strength passed with blend mode 2 when a picture is drawn a second time over itself as a
// highlight.
constexpr int kGlow = 170;
constexpr const char* kMincho = "ＭＳ 明朝";

const Color kNameGrey = Platform::MakeColor(150, 150, 150);
const Color kStatGrey = Platform::MakeColor(200, 200, 200);
const Color kLinkCount = Platform::MakeColor(200, 250, 250);
const Color kDialogFill = Platform::MakeColor(60, 100, 120);

// The discard dialog's buttons (screen pixels, edges included) and their
// pictures on the interface sheet.
constexpr MenuRect kYesButton{66, 78, 16, 24};
constexpr MenuRect kNoButton{110, 78, 16, 24};
constexpr Cell kYesPicture{432, 0};
constexpr Cell kNoPicture{448, 0};

struct EquipmentSlot {
  Cell empty;
  bool mirrored;
  const char* part;
  int tooltipW;
};
// The index is the equipment slot number: it places the cell in the grid (0 to 4 above, 5 to 9
// below) and travels in the tooltip data. The first two entries share one picture, the second
// mirrored. Give every slot an entry, since a missing one would leave part null for
// StatusTooltipText to print.
constexpr EquipmentSlot kEquipment[kEquipmentSlots] = {
    {{288, 48}, false, "手", 80},     {{288, 48}, true, "手", 80},
    {{288, 64}, false, "頭", 80},     {{272, 48}, false, "胴", 80},
    {{272, 64}, false, "腕", 80},     {{256, 48}, false, "腰", 80},
    {{256, 64}, false, "足", 80},     {{240, 48}, false, "首飾り", 112},
    {{240, 64}, false, "装飾", 96},   {{240, 64}, false, "装飾", 96},
};

struct StatIcon {
  Cell picture;
  const char* name;
  int tooltipW;
};
// Row order matters: DrawStatusTab pairs the first two with its number texts, and the tooltip data
// holds the index into this table.
constexpr StatIcon kStats[3] = {
    {{304, 16}, "HP", 28}, {{304, 32}, "マナ", 40}, {{304, 48}, "攻撃力", 60}};

const char* const kTabNames[2] = {"ステータスと装備", "マルチスロット"};
constexpr int kTabTooltipW[2] = {144, 126};

// A 16 x 16 cell of the window's grids: slot (or equipment slot) i sits in
// row i / 5, column i % 5.
MenuRect GridCell(const Interface& ui, int i, int top) {
  return {int(ui.statusX) + 12 + 17 * (i % 5), int(ui.statusY) + top + 18 * (i / 5), 16, 16};
}
MenuRect EquipmentCell(const Interface& ui, int e) { return GridCell(ui, e, 112); }
MenuRect BinCell(const Interface& ui) { return {int(ui.statusX) + 80, int(ui.statusY) + 100, 16, 16}; }
MenuRect StatIconBox(const Interface& ui, int i) {
  return {int(ui.statusX) + 4, int(ui.statusY) + 42 + 12 * i, 16, 16};
}

// Pointer tests on the window's doubles, edges included.
bool PointerOn(const World& w, const MenuRect& r) { return PointOnMenuRect(w.mouseX, w.mouseY, r); }
bool PointerWithin(const World& w, double x1, double y1, double x2, double y2) {
  return x1 <= w.mouseX && w.mouseX <= x2 && y1 <= w.mouseY && w.mouseY <= y2;
}

// Bag windows go before this one. The answer is current only because RunWindowInput runs the bag
// windows' hover and drag steps before RunStatusWindow.
bool BagWindowInTheWay(const Interface& ui) {
  return ui.hoverWindow >= 0 || ui.windowDragState != kNoWindowUnderPointer;
}

// A held stack that may be linked: stackable, and no slot carries its kind.
bool HeldItemLinkable(const Game& game) {
  const ItemEntry& held = game.ui.heldItem;
  if (game.ui.heldState != kHeldItem || held.itemClass != 0 || held.item < 1) return false;
  for (const SkillRecord& slot : game.world.SkillSlot) {
    if (slot.skillId == held.item) return false;
  }
  return true;
}

// The data number's meaning depends on the kind: a tab, stat or equipment index from 0, or an
// empty slot's number from 1. The whole entry is reset first so nothing of an earlier item tooltip
// remains in it. A later call in the same frame replaces an earlier one.
void SetTooltip(Interface& ui, int kind, int data, double x, double y, int w, int h) {
  ui.tooltipKind = kind;
  ui.tooltipData = ItemEntry{};
  ui.tooltipData.item = data;
  ui.tooltipX = x;
  ui.tooltipY = y;
  ui.tooltipW = w;
  ui.tooltipH = h;
}

// Starts from -1 each frame, which also ends last frame's drag unless StartStatusWindowDrag renews
// it. A result of 0 means the window but neither tab button; the close box and the drag both
// depend on that value.
void HoverStatusWindow(Game& game) {
  Interface& ui = game.ui;
  const World& w = game.world;
  ui.statusHover = -1;
  if (ui.statusActor < 0 || game.input.leftUsed != 0 || BagWindowInTheWay(ui)) return;
  if (!PointerWithin(w, ui.statusX, ui.statusY, ui.statusX + kWindowW, ui.statusY + kWindowH)) return;
  ui.statusHover = 0;
  if (PointerOn(w, TabButton(ui, 0))) ui.statusHover = kStatusOverFirstTab;
  if (PointerOn(w, TabButton(ui, 1))) ui.statusHover = kStatusOverSecondTab;
}

void RunTabButtons(Game& game) {
  Interface& ui = game.ui;
  InputState& in = game.input;
  if (ui.statusHover != kStatusOverFirstTab && ui.statusHover != kStatusOverSecondTab) return;
  // The hover codes of the two tabs are the tab index plus one, so code 2 selects tab 1.
  // DrawStatusWindow relies on the same offset.
  const int tab = ui.statusHover - 1;
  if (FreshLeftPress(in)) {
    ui.statusTab = tab;
    in.leftTaken = 1;
  }
  if (in.inputHeld == 1) return;
  SetTooltip(ui, kTooltipTab, tab, ui.statusX + 2, ui.statusY + 28, kTabTooltipW[tab], 24);
}

// The cooldown moves along with the record and its type, so rearranging slots cannot shed a wait.
// Either slot may be empty, and a equal to b changes nothing, which is how a second click on the
// picked slot puts it back.
void ExchangeSlots(Game& game, int a, int b) {
  World& w = game.world;
  std::swap(w.SkillSlot[a], w.SkillSlot[b]);
  std::swap(w.slotType[a], w.slotType[b]);
  std::swap(w.actors[0].cooldowns[a], w.actors[0].cooldowns[b]);
}

// The stack goes back into the bag; its slot counts that kind in the bag
// from the next recount on.
void LinkHeldStack(Game& game, Platform& platform, int h) {
  World& w = game.world;
  Interface& ui = game.ui;
  w.slotType[h] = kSlotItem;
  w.SkillSlot[h].skillId = ui.heldItem.item;
  w.SkillSlot[h].charges = kLinkCharges;
  w.recountPasses += 2;
  const int bagIndex = w.actors[std::max(ui.statusActor, 0)].bagIndex;
  if (bagIndex < 0 || bagIndex >= kBagCount) return;
  Bag& bag = w.bags[bagIndex];
  for (int e = 0; e < kBagEntries; ++e) {
    if (bag.entries[e].item != 0) continue;
    bag.entries[e] = ui.heldItem;
    // The stack lands at a random spot in the bag window, not where it was taken from.
    bag.bagItemX[e] = platform.Random(50) + 10;
    bag.bagItemY[e] = platform.Random(50) + 16;
    // The pointer is emptied only after the entry has been copied, so the stack is neither lost
    // nor doubled.
    ui.heldItem = ItemEntry{};
    ui.heldState = kHeldNothing;
    return;
  }
  // A full bag: the link stands and the stack stays on the pointer.
}

// Dropping an item link costs nothing but the link, as the bag is not touched, so it happens at
// once. Other slots ask first: pickedSlot is left as it is, because RunDiscardDialog clears that
// slot on yes.
void ThrowPickedSlotAway(Game& game) {
  World& w = game.world;
  Interface& ui = game.ui;
  const int p = ui.pickedSlot;
  if (w.slotType[p] == kSlotItem) {
    w.slotType[p] = kSlotEmpty;
    w.SkillSlot[p] = SkillRecord{};
    ui.heldState = kHeldNothing;
  } else {
    ui.heldState = kDiscardDialog;
  }
}

// One press picks a filled slot and the next one exchanges it with the slot clicked. The cases
// form one else-if chain, so a single press cannot do both in the same frame.
void RunMultiSlotTab(Game& game, Platform& platform) {
  World& w = game.world;
  Interface& ui = game.ui;
  InputState& in = game.input;
  for (int h = 0; h < kSkillSlots; ++h) {
    if (!PointerOn(w, SkillSlotCell(ui, h))) continue;
    const bool empty = w.slotType[h] == kSlotEmpty;
    if (empty && ui.heldState != kSlotPicked && in.inputHeld == 0) {
      // The number shown counts from 1, so only the last slot has two digits and needs the wider
      // box.
      SetTooltip(ui, kTooltipEmptySlot, h + 1, ui.statusX + 4, ui.statusY + 24, h == 9 ? 140 : 130,
                 24);
    }
    if (!empty && ui.heldState == kHeldNothing && FreshLeftPress(in)) {
      in.leftTaken = 1;
      ui.heldState = kSlotPicked;
      ui.pickedSlot = h;
    } else if (ui.heldState == kSlotPicked && FreshLeftPress(in)) {
      in.leftTaken = 1;
      ui.heldState = kHeldNothing;
      ExchangeSlots(game, h, ui.pickedSlot);
    } else if (empty && HeldItemLinkable(game) && in.leftDown == 1 && in.leftUsed == 0) {
      // Taken, so a click that links fires nothing at the pointer.
      in.leftTaken = 1;
      LinkHeldStack(game, platform, h);
    }
    // Cells are 16 wide and 17 apart, so the pointer is on one slot at most and the search can
    // stop.
    break;
  }
  if (!PointerOn(w, BinCell(ui))) return;
  // Replacing hover code 0 keeps a press on the bin from also starting a window drag.
  ui.statusHover = kStatusOverBin;
  // A slot that is still cooling down cannot be thrown away; the press is then left untaken and
  // the slot stays picked.
  if (ui.heldState == kSlotPicked && FreshLeftPress(in) &&
      w.actors[0].cooldowns[ui.pickedSlot] <= 0) {
    in.leftTaken = 1;
    ThrowPickedSlotAway(game);
  }
}

void RunStatusTab(Game& game) {
  Interface& ui = game.ui;
  const World& w = game.world;
  if (game.input.inputHeld == 1) return;
  // The stat boxes are 16 high but 12 apart, so neighbours overlap and the lower one wins by
  // coming later. At statusY + 56 both box 0 (42 to 58) and box 1 (54 to 70) match, and the
  // tooltip is that of stat 1.
  for (int i = 0; i < 3; ++i) {
    const MenuRect icon = StatIconBox(ui, i);
    if (!PointerOn(w, icon)) continue;
    SetTooltip(ui, kTooltipStat, i, ui.statusX + 4, icon.top - 32, kStats[i].tooltipW, 24);
  }
  for (int e = 0; e < kEquipmentSlots; ++e) {
    if (!PointerOn(w, EquipmentCell(ui, e))) continue;
    SetTooltip(ui, kTooltipEquipment, e, ui.statusX + 12, ui.statusY + 86, kEquipment[e].tooltipW,
               24);
  }
}

// The close box is the 16 x 16 corner at the top right. Both press flags are set so that later
// steps testing either one see the press as spent.
void RunCloseBox(Game& game) {
  Interface& ui = game.ui;
  InputState& in = game.input;
  if (ui.statusHover != 0 || !FreshLeftPress(in)) return;
  if (!PointerWithin(game.world, ui.statusX + 96, ui.statusY, ui.statusX + kWindowW, ui.statusY + 16)) {
    return;
  }
  ui.statusActor = -1;
  in.leftUsed = in.leftTaken = 1;
}

// Runs after the tab and the close box, so a press that exchanged slots is already taken, and a
// window closed this very frame drops its pick at once. With the window open, a left press away
// from it or a fresh right press anywhere lets go; the slot itself was never changed by picking.
void LetGoOfPickedSlot(Game& game) {
  Interface& ui = game.ui;
  InputState& in = game.input;
  if (ui.heldState != kSlotPicked) return;
  if (ui.statusActor < 0) {
    ui.heldState = kHeldNothing;
  } else if (ui.statusHover == -1 && FreshLeftPress(in)) {
    ui.heldState = kHeldNothing;
    in.leftUsed = 1;
  } else if (in.rightDown == 1 && in.rightUsed == 0 && in.rightTaken == 0) {
    ui.heldState = kHeldNothing;
    in.rightTaken = in.rightUsed = 1;
  }
}

// ---- drawing ----

void DrawUiCell(Platform& platform, int sheet, const MenuRect& at, Cell cell, int mirrored = 0) {
  platform.DrawImageRect(at.left, at.top, cell.x, cell.y, 16, 16, sheet, 1, mirrored);
}

// Each change of blend mode inside the loop is undone before the next slot, otherwise the
// remaining cells would take on the count's or the highlight's blending. The bin's highlight needs
// no such step, since DrawStatusWindow resets the mode afterwards.
void DrawMultiSlotTab(Game& game, Platform& platform, int sheet, int windowBlend) {
  const World& w = game.world;
  const Interface& ui = game.ui;
  const bool linkable = HeldItemLinkable(game);
  for (int k = 0; k < kSkillSlots; ++k) {
    const MenuRect at = SkillSlotCell(ui, k);
    const SkillRecord& slot = w.SkillSlot[k];
    const bool empty = w.slotType[k] == kSlotEmpty;
    DrawUiCell(platform, sheet, at, empty && linkable ? Cell{256, 32} : Cell{288, 32});
    if (w.slotType[k] == kSlotSkill) {
      DrawUiCell(platform, sheet, at, {256, 16});
      SkillIconPlacement place;
      place.mode = 0;
      place.windowX = int(ui.statusX);
      place.windowY = int(ui.statusY);
      // These offsets repeat what SkillSlotCell works out (12, 48 and 18 per row); change them
      // together or skill icons leave their cells.
      place.offsetX = 12;
      place.offsetY = 48;
      place.index = k % 5;
      place.extraY = 18 * (k / 5);
      DrawSkillIcon(platform, game.assets, slot.skillId, place);
    } else if (w.slotType[k] == kSlotItem) {
      Cell icon;
      ItemIconCell(slot.skillId, slot.charges, icon);
      DrawUiCell(platform, sheet, at, icon);
      platform.SetBlendMode(1, 150);
      platform.SetFontSize(10);
      platform.DrawText(at.left, at.top - 2, kLinkCount, "%d", std::min(slot.charges, 99));
      platform.SetBlendMode(windowBlend == 0 ? 0 : 1, windowBlend);
    }
    if (ui.heldState == kSlotPicked && ui.pickedSlot == k) {
      platform.SetBlendMode(2, kGlow);
      DrawUiCell(platform, sheet, at, {80, 0});
      platform.SetBlendMode(windowBlend == 0 ? 0 : 1, windowBlend);
    }
  }
  DrawUiCell(platform, sheet, BinCell(ui), {288, 80});
  if (ui.statusHover == kStatusOverBin && ui.heldState == kSlotPicked) {
    platform.SetBlendMode(2, kGlow);
    DrawUiCell(platform, sheet, BinCell(ui), {288, 80});
  }
}

void DrawStatusTab(Game& game, Platform& platform, int sheet) {
  const World& w = game.world;
  const Interface& ui = game.ui;
  const Actor& actor = w.actors[std::max(ui.statusActor, 0)];
  const int sx = int(ui.statusX), sy = int(ui.statusY);
  platform.SetFontSize(12);
  platform.DrawText(sx + 4, sy + 30, kNameGrey, "イシヤ");
  platform.SetFontSize(10);
  // There are two pairs for three icons, so the loop must stop before reading a third. The second
  // pair, drawn beside the マナ icon, comes from the fields level and auxTimer.
  const std::pair<int, int> values[2] = {{actor.hp, actor.maxHp}, {actor.level, actor.auxTimer}};
  for (int i = 0; i < 3; ++i) {
    DrawUiCell(platform, sheet, {sx + 4, sy + 46 + 12 * i, 16, 16}, kStats[i].picture);
    if (i == 2) break;
    const NumberText text = NumberPairText(values[i].first, values[i].second);
    platform.DrawText(sx + 20, sy + 46 + 12 * i, kStatGrey, "%s", text.data());
  }
  for (int e = 0; e < kEquipmentSlots; ++e) {
    const MenuRect at = EquipmentCell(ui, e);
    DrawUiCell(platform, sheet, at, kEquipment[e].empty, kEquipment[e].mirrored ? 1 : 0);
    DrawUiCell(platform, sheet, at, {288, 32});
  }
}

}  // namespace

MenuRect SkillSlotCell(const Interface& ui, int k) { return GridCell(ui, k, 48); }
MenuRect TabButton(const Interface& ui, int tab) {
  return {int(ui.statusX) + 4 + 18 * tab, int(ui.statusY) + 10, 16, 16};
}

// Divides both numbers by 100, then shortens each on its own, always rounding towards zero. With
// 1234500 and 250000000, 12345 becomes 12 with mark 1 and 2500000 becomes 2 with mark 2, giving
// "12K/2M". A current value with a higher mark than the maximum matches no format and leaves the
// zero-filled text empty.
NumberText NumberPairText(int current, int maximum) {
  NumberText out{};
  int a = current / 100, b = maximum / 100;
  // 0 plain, 1 thousands, 2 millions.
  auto mark = [](int& v) {
    if (v > 999999) {
      v /= 1000000;
      return 2;
    }
    if (v > 9999) {
      v /= 1000;
      return 1;
    }
    return 0;
  };
  const int ma = mark(a), mb = mark(b);
  const char* format = nullptr;
  if (ma == 0 && mb == 0) format = "%d/%d";
  if (ma == 1 && mb == 1) format = "%dK/%dK";
  if (ma == 0 && mb == 1) format = "%d/%dK";
  if (ma == 2 && mb == 2) format = "%dM/%dM";
  if (ma == 0 && mb == 2) format = "%d/%dM";
  if (ma == 1 && mb == 2) format = "%dK/%dM";
  if (format != nullptr) std::snprintf(out.data(), out.size(), format, a, b);
  return out;
}

// Must run before HoverStatusWindow overwrites the hover code. Only leftTaken is set: with
// leftUsed set too, the hover test would give up and the drag would end after one frame.
void DragStatusWindow(Game& game) {
  Interface& ui = game.ui;
  InputState& in = game.input;
  const World& w = game.world;
  if (ui.statusHover != kStatusDragged || in.leftDown != 1) return;
  in.leftTaken = 1;
  ui.statusX = std::clamp(w.mouseX - ui.statusGrabX, kWindowMinPos, kWindowMaxX);
  ui.statusY = std::clamp(w.mouseY - ui.statusGrabY, kWindowMinPos, kWindowMaxY);
}

// Hover comes first because the later steps read it, and the tab buttons come before the tab
// contents so a switch takes effect in the same frame. Leaving the multi-slot tab drops a picked
// slot. While a bag window is being dragged the tab contents do not react.
void RunStatusWindow(Game& game, Platform& platform) {
  Interface& ui = game.ui;
  HoverStatusWindow(game);
  if (ui.statusActor >= 0) {
    RunTabButtons(game);
    if (ui.statusTab != kMultiSlotTabIndex && ui.heldState == kSlotPicked) {
      ui.heldState = kHeldNothing;
    }
    if (ui.windowDragState != kWindowDragged) {
      if (ui.statusTab == kMultiSlotTabIndex) RunMultiSlotTab(game, platform);
      else RunStatusTab(game);
    }
    RunCloseBox(game);
  }
  LetGoOfPickedSlot(game);
}

// Renews the drag every frame the button stays down, taking the grab point afresh from the clamped
// position. It does not ask for a fresh press, because DragStatusWindow has already taken the
// press on every frame of a running drag. Anything on the pointer rules a drag out.
void StartStatusWindowDrag(Game& game) {
  Interface& ui = game.ui;
  const World& w = game.world;
  if (game.input.leftDown != 1 || ui.statusHover != 0 || ui.windowDragState == kWindowDragged ||
      ui.heldState != kHeldNothing) {
    return;
  }
  ui.statusHover = kStatusDragged;
  ui.statusGrabX = w.mouseX - ui.statusX;
  ui.statusGrabY = w.mouseY - ui.statusY;
}

void RunDiscardDialog(Game& game) {
  Interface& ui = game.ui;
  InputState& in = game.input;
  World& w = game.world;
  if (ui.heldState != kDiscardDialog || in.leftDown != 1) return;
  const bool onYes = PointerOn(w, kYesButton), onNo = PointerOn(w, kNoButton);
  if (onYes && FreshLeftPress(in)) {
    const int p = std::clamp(ui.pickedSlot, 0, kSkillSlots - 1);
    w.SkillSlot[p] = SkillRecord{};
    w.slotType[p] = kSlotEmpty;
    ui.heldState = kHeldNothing;
  } else if (onNo && FreshLeftPress(in)) {
    // The slot was never altered while the question stood, so letting go is all that no has to do.
    ui.heldState = kHeldNothing;
  } else if (onYes || onNo) {
    return;
  }
  in.leftUsed = in.leftTaken = 1;
}

// The window is opaque under the pointer and drawn with blend 190 otherwise. The chosen blend is
// put back after each highlight, and the mode is reset at the end for whatever is drawn next.
void DrawStatusWindow(Game& game, Platform& platform) {
  const Interface& ui = game.ui;
  if (ui.statusActor < 0 || (ui.scene != Battle && ui.scene != Paused)) return;
  const int sheet = game.assets.sheet[SheetUi];
  const int sx = int(ui.statusX), sy = int(ui.statusY);
  const int windowBlend = ui.statusHover >= 0 ? 0 : 190;
  platform.SetFontSize(14);
  platform.SetFontFace(kMincho, 0);
  platform.SetBlendMode(windowBlend == 0 ? 0 : 1, windowBlend);
  platform.DrawImageRect(sx, sy, 320, 0, kWindowW, kWindowH, sheet, 1, 0);
  // For each tab, the picture when closed and then the picture when open.
  const Cell tabs[2][2] = {{{288, 0}, {288, 16}}, {{272, 0}, {272, 16}}};
  for (int tab = 0; tab < 2; ++tab) {
    const MenuRect at = TabButton(ui, tab);
    const Cell cell = tabs[tab][ui.statusTab == tab ? 1 : 0];
    DrawUiCell(platform, sheet, at, cell);
    if (ui.statusHover == tab + 1) {
      platform.SetBlendMode(2, kGlow);
      DrawUiCell(platform, sheet, at, cell);
      platform.SetBlendMode(windowBlend == 0 ? 0 : 1, windowBlend);
    }
  }
  if (ui.statusTab == kMultiSlotTabIndex) DrawMultiSlotTab(game, platform, sheet, windowBlend);
  else DrawStatusTab(game, platform, sheet);
  platform.SetBlendMode(0, 0);
}

void DrawDiscardDialog(Game& game, Platform& platform) {
  const Interface& ui = game.ui;
  if (ui.heldState != kDiscardDialog || (ui.scene != Battle && ui.scene != Paused)) return;
  const World& w = game.world;
  const int sheet = game.assets.sheet[SheetUi];
  platform.SetBlendMode(0, 0);
  platform.SetFontSize(16);
  platform.DrawBox(30, 30, 270, 110, kDialogFill, 1);
  platform.DrawBox(30, 30, 270, 110, kWhite, 0);
  platform.DrawText(36, 36, kWhite, "このスキルを破棄します");
  platform.SetFontSize(10);
  platform.DrawText(36, 56, kWhite, "Discard this skill?");
  // Only the 16 x 24 pictures react to the pointer; the words beside them start 2 pixels past the
  // picture and are not part of the button.
  for (const auto& [rect, picture] : {std::pair{kYesButton, kYesPicture}, std::pair{kNoButton, kNoPicture}}) {
    platform.DrawImageRect(rect.left, rect.top, picture.x, picture.y, 16, 24, sheet, 1, 0);
    if (PointerOn(w, rect)) {
      platform.SetBlendMode(2, kGlow);
      platform.DrawImageRect(rect.left, rect.top, picture.x, picture.y, 16, 24, sheet, 1, 0);
      platform.SetBlendMode(0, 0);
    }
  }
  platform.DrawText(84, 80, kWhite, "はい");
  platform.DrawText(84, 91, kWhite, "Yes");
  platform.DrawText(128, 80, kWhite, "いいえ");
  platform.DrawText(128, 91, kWhite, "No");
}

// Needs room for at least one character, as the text is emptied first. An unknown kind or an index
// outside its table therefore yields an empty string. Equipment index 2 gives "装備[頭]".
void StatusTooltipText(const Interface& ui, char* out, std::size_t size) {
  const int data = ui.tooltipData.item;
  out[0] = '\0';
  switch (ui.tooltipKind) {
    case kTooltipEquipment:
      if (data >= 0 && data < kEquipmentSlots) std::snprintf(out, size, "%s[%s]", "装備", kEquipment[data].part);
      return;
    case kTooltipTab:
      if (data >= 0 && data < 2) std::snprintf(out, size, "%s", kTabNames[data]);
      return;
    case kTooltipStat:
      if (data >= 0 && data < 3) std::snprintf(out, size, "%s", kStats[data].name);
      return;
    case kTooltipEmptySlot:
      std::snprintf(out, size, "%s:%d番", "空スロット", data);
      return;
    default:
      return;
  }
}

}  // namespace gh
