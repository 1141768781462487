/*
 * Handles two bag windows and the stack splitter with the mouse, and draws them with the item on
 * the pointer. The routines share state in Interface: heldState tells what the pointer carries or
 * has open, while windowDragState, hoverWindow and hoverEntry tell what lies under it.
 * DragBagWindow clears the old window state, HoverBagWindows finds it anew, and the routines that
 * take, place or drag rely on the result. A handler that acts on a press marks it in leftTaken or
 * leftUsed so that others leave it alone. An item moves by being copied to its new place and then
 * cleared from the old one.
 */
#include "ui/bag_window.h"

#include <algorithm>
#include <cmath>

#include "app/assets.h"
#include "app/game.h"
#include "app/sheet_ids.h"
#include "battle/floating_text_kinds.h"
#include "platform/platform.h"
#include "ui/screens.h"
#include "ui/tooltips.h"
#include "ui/windows.h"

namespace gh {

namespace {

constexpr int kWindowSize = 80;
// Limits of a window's top left corner; at -20 a quarter of its 80 pixels hangs off the screen.
constexpr double kWindowMinPos = -20, kWindowMaxX = 280, kWindowMaxY = 200;
constexpr int kDropRoom = 999;  // the ground takes no more once this many lie there
// The slider runs from 0 to this many pixels, standing for none to the whole stack.
constexpr double kSliderEnd = 32;
constexpr int kGlow = 190;
const Color kCountColour = Platform::MakeColor(200, 150, 200);
const Color kAmountShade = Platform::MakeColor(0, 0, 1);

// Splitter elements (splitHover).
constexpr int kSplitNone = 0;
constexpr int kSplitMinus = 1;
constexpr int kSplitPlus = 2;
constexpr int kSplitKnob = 10;
constexpr int kSplitTrack = 100;

// openBag holds a bag's index; any value outside the bags means that the window is closed.
bool WindowOpen(const World& w, int k) { return w.openBag[k] >= 0 && w.openBag[k] < kBagCount; }

// The index is not checked here: call it only after WindowOpen has said yes.
Bag& BagOfWindow(World& w, int k) { return w.bags[w.openBag[k]]; }

bool Stackable(const ItemEntry& e) { return e.itemClass == 0; }

// The stack being split, or nullptr when the splitter's reference is stale.
ItemEntry* SplitStack(Game& game) {
  const Interface& ui = game.ui;
  if (ui.splitBag < 0 || ui.splitBag >= kBagCount || ui.splitEntry < 0 ||
      ui.splitEntry >= kBagEntries) {
    return nullptr;
  }
  return &game.world.bags[ui.splitBag].entries[ui.splitEntry];
}

// Cut down to whole items: the middle, 16 of 32, takes 3 from a stack of 7, and the far end takes
// the whole stack.
int SplitAmountAt(double sliderPos, int stackAmount) {
  return int(stackAmount * (sliderPos / kSliderEnd * 100) / 100);
}

double SliderPosFor(int splitAmount, int stackAmount) {
  // An empty stack has no share to show, and this keeps zero out of the division. Otherwise 3 of
  // 12 puts the knob at 8.
  if (stackAmount <= 0) return 0;
  return std::clamp(kSliderEnd * (double(splitAmount) / stackAmount * 100) / 100, 0.0, kSliderEnd);
}

int SplitterElementAt(const Interface& ui, int x, int y) {
  // While the splitter is open, heldOffsetX and heldOffsetY hold its place on the screen, not a
  // distance from the pointer.
  const double sx = ui.heldOffsetX, sy = ui.heldOffsetY;
  if (y < sy + 2 || y > sy + 14) return kSplitNone;
  int element = kSplitNone;
  // Later tests win: the knob lies over the track.
  if (sx - 1 <= x && x <= sx + 6) element = kSplitMinus;
  if (sx + 46 <= x && x <= sx + 52) element = kSplitPlus;
  if (sx + 7 <= x && x <= sx + 45) element = kSplitTrack;
  // At the far end, 32, the knob covers 38 to 46 and so meets the plus button at 46; tested last,
  // the knob gets that pixel.
  if (sx + 6 + ui.sliderPos <= x && x <= sx + 14 + ui.sliderPos) element = kSplitKnob;
  return element;
}

// Ends the splitter, taking the chosen amount onto the pointer.
void CloseSplitter(Game& game, ItemEntry& stack) {
  Interface& ui = game.ui;
  // Set first, so that closing with an amount of 0 simply drops the splitter and leaves the stack
  // whole.
  ui.heldState = kHeldNothing;
  if (ui.splitAmount < 1) return;
  ui.heldState = kHeldItem;
  // The whole entry is copied and only the amount replaced, so the part taken keeps the stack's
  // other values. The copy has to come before the stack may be cleared below.
  ui.heldItem = stack;
  ui.heldItem.amount = ui.splitAmount;
  stack.amount -= ui.splitAmount;
  if (stack.amount <= 0) stack = ItemEntry{};
  // From here on the offsets are measured from the pointer again; -8 centres the 16-pixel icon on
  // it.
  ui.heldOffsetX = -8;
  ui.heldOffsetY = -8;
  // The routines here that move items between bag, pointer and ground ask for two recount passes
  // each time.
  game.world.recountPasses += 2;
}

// The item tooltip opens away from the heroine, and centres on the pointer's
// axis when the pointer is close to her on it.
void PrepareEntryTooltip(Game& game, const ItemEntry& entry, double iconX, double iconY) {
  const World& w = game.world;
  Interface& ui = game.ui;
  const TooltipSize size = ItemTooltipSize(entry.item);
  const double hx = w.actors[0].Lx - w.cameraX, hy = w.actors[0].Ly - w.cameraY;
  // With the 16 added below, the first case ends the panel at the icon's left edge, iconX - w, and
  // the other starts it at the right edge, iconX + 16.
  int ox = w.mouseX >= hx ? -size.w - 16 : 0;
  int oy = w.mouseY >= hy ? -size.h : 32;
  // These come last because they replace the side chosen above; the two axes are decided
  // separately, so one may be centred and the other not.
  if (std::fabs(w.mouseX - hx) <= 62) ox = -size.w / 2;
  if (std::fabs(w.mouseY - hy) <= 62) oy = -size.h / 2;
  ui.tooltipKind = kTooltipItem;
  ui.tooltipData = entry;
  ui.tooltipW = size.w;
  ui.tooltipH = size.h;
  ui.tooltipX = iconX + 16 + ox;
  ui.tooltipY = iconY + oy;
}

// The highest index wins where icons overlap: it is drawn on top.
void HoverEntry(Game& game, int k) {
  World& w = game.world;
  Interface& ui = game.ui;
  const Bag& bag = BagOfWindow(w, k);
  const double wx = ui.bagWindowX[k], wy = ui.bagWindowY[k];
  for (int e = kBagEntries - 1; e >= 0; --e) {
    if (bag.entries[e].item == 0) continue;
    const double ix = wx + bag.bagItemX[e], iy = wy + bag.bagItemY[e];
    // The area that reacts is 16 pixels wide but lies 4 to the left of the icon. When nothing is
    // hit, hoverEntry keeps the value it had.
    if (ix - 4 <= w.mouseX && w.mouseX <= ix + 12 && iy <= w.mouseY && w.mouseY <= iy + 16) {
      ui.hoverEntry = e;
      PrepareEntryTooltip(game, bag.entries[e], ix, iy);
      return;
    }
  }
}

// x and y are measured from the window's corner, so the item moves along with the window. A full
// bag returns false and stays as it was.
bool PutIntoFirstEmpty(Bag& bag, const ItemEntry& item, double x, double y) {
  for (int e = 0; e < kBagEntries; ++e) {
    if (bag.entries[e].item != 0) continue;
    bag.entries[e] = item;
    bag.bagItemX[e] = x;
    bag.bagItemY[e] = y;
    return true;
  }
  return false;
}

void DrawItemIcon(Platform& platform, int sheet, const ItemEntry& item, int x, int y) {
  Cell cell;  // a kind the catalogue does not know shows cell (0, 0)
  ItemIconCell(item.item, item.amount, cell);
  platform.DrawImageRect(x, y, cell.x, cell.y, 16, 16, sheet, 1, 0);
}

Cell FrameCellOf(const World& w, int bag) {
  if (bag == 0) return {0, 96};
  const int owner = w.bags[bag].bagOwner;
  // A bag whose owner is not a valid actor slot counts as kind 0 and gets the default frame.
  const int kind = owner >= 0 && owner < kActorCapacity ? w.actors[owner].kind : 0;
  if (kind == 1000) return {160, 96};
  if (kind == 3) return {240, 96};
  return {80, 96};
}

void DrawBagWindow(Game& game, Platform& platform, int k) {
  World& w = game.world;
  const Interface& ui = game.ui;
  const int sheet = game.assets.sheet[SheetUi];
  const int wx = int(ui.bagWindowX[k]), wy = int(ui.bagWindowY[k]);
  const bool held = ui.windowDragState > 0 && ui.hoverWindow == k;
  // Kept as a function because the hovered icon changes the mode in the middle of the loop, and
  // the icons after it need the window's own mode back.
  const auto windowBlend = [&] { platform.SetBlendMode(held ? 0 : 1, held ? 0 : kGlow); };
  windowBlend();
  const Cell frame = FrameCellOf(w, w.openBag[k]);
  platform.DrawImageRect(wx, wy, frame.x, frame.y, kWindowSize, kWindowSize, sheet, 1, 0);
  platform.SetFontSize(10);
  platform.DrawText(wx, wy, kCountColour, "%d/%d", w.openBagItems[k], kBagEntries);
  const Bag& bag = BagOfWindow(w, k);
  for (int e = 0; e < kBagEntries; ++e) {
    const ItemEntry& entry = bag.entries[e];
    if (entry.item == 0) continue;
    // The window's corner and the item's offset are cut to whole pixels separately, so icons do
    // not jitter against the frame while the window is dragged.
    const int x = wx + int(bag.bagItemX[e]), y = wy + int(bag.bagItemY[e]);
    DrawItemIcon(platform, sheet, entry, x, y);
    if (ui.hoverWindow == k && ui.hoverEntry == e) {
      platform.SetBlendMode(2, kGlow);
      DrawItemIcon(platform, sheet, entry, x, y);
      windowBlend();
    }
  }
}

}  // namespace

// Runs in two states, open and knob dragged. The stack in the bag stays untouched until
// CloseSplitter takes the chosen amount, so the splitter can be left at any time without putting
// anything back.
void RunSplitter(Game& game) {
  Interface& ui = game.ui;
  InputState& in = game.input;
  const World& w = game.world;
  // A right press cancels, but only in the open state; while the knob is dragged it is not looked
  // at.
  if (ui.heldState == kSplitterOpen && in.rightDown == 1 && in.rightTaken == 0) {
    in.rightTaken = in.rightUsed = 1;
    ui.heldState = kHeldNothing;
    return;
  }
  if (ui.heldState != kSplitterOpen && ui.heldState != kSplitterDrag) return;
  ItemEntry* stack = SplitStack(game);
  if (stack == nullptr) {
    ui.heldState = kHeldNothing;
    return;
  }

  if (ui.heldState == kSplitterDrag) {
    if (in.leftDown == 1) {
      in.leftUsed = in.leftTaken = 1;
      // Measured from where the drag began, not from the last frame, so clamping at an end adds up
      // no error. Grabbed at 16 and moved 10 to the right, the knob stands at 26, which is 8 of a
      // stack of 10.
      ui.sliderPos = std::clamp(ui.sliderGrabPos + (w.mouseX - ui.sliderGrabX), 0.0, kSliderEnd);
      ui.splitAmount = SplitAmountAt(ui.sliderPos, stack->amount);
      return;
    }
    // Once the button is up the splitter is open again, and the same call goes on to find what is
    // under the pointer.
    ui.heldState = kSplitterOpen;
  }

  ui.splitHover = SplitterElementAt(ui, w.mouseX, w.mouseY);
  if (!FreshLeftPress(in)) return;
  // Every press while the splitter is open is the splitter's: none reaches
  // the battle as a bolt.
  in.leftTaken = in.leftUsed = 1;
  switch (ui.splitHover) {
    case kSplitKnob:
      ui.heldState = kSplitterDrag;
      ui.sliderGrabX = w.mouseX;
      ui.sliderGrabPos = ui.sliderPos;
      return;
    case kSplitMinus:
    case kSplitPlus:
      // Here the amount leads and the knob follows; in a drag it is the other way round.
      ui.splitAmount += ui.splitHover == kSplitMinus ? -1 : 1;
      ui.splitAmount = std::clamp(ui.splitAmount, 0, std::max(stack->amount, 0));
      ui.sliderPos = SliderPosFor(ui.splitAmount, stack->amount);
      return;
    // A press on the bare track does nothing, but it must not reach the default case, which would
    // close the splitter.
    case kSplitTrack:
      return;
    default:
      // A press anywhere else confirms the amount.
      CloseSplitter(game, *stack);
      return;
  }
}

void DragBagWindow(Game& game) {
  Interface& ui = game.ui;
  InputState& in = game.input;
  const World& w = game.world;
  const int k = ui.dragWindow;
  // The drag lasts only while the button is down and the pointer carries nothing.
  if (k >= 0 && k < 2 && ui.windowDragState == kWindowDragged && in.leftDown == 1 &&
      ui.heldState == kHeldNothing) {
    in.leftTaken = 1;
    // The grab offset keeps the same point of the window under the pointer until a limit stops it.
    ui.bagWindowX[k] = std::clamp(w.mouseX - ui.windowGrabX[k], kWindowMinPos, kWindowMaxX);
    ui.bagWindowY[k] = std::clamp(w.mouseY - ui.windowGrabY[k], kWindowMinPos, kWindowMaxY);
    return;
  }
  // Reached without a drag too. It wipes the last pointer-over-window mark, without which
  // HoverBagWindows would not choose a window again, so this must run before it.
  ui.windowDragState = kNoWindowUnderPointer;
  ui.dragWindow = -1;
}

// Returns false when the pointer is busy with the splitter, the discard dialog or a dragged
// status, or when a window was just closed. True does not mean that a window was found.
bool HoverBagWindows(Game& game) {
  Interface& ui = game.ui;
  InputState& in = game.input;
  const World& w = game.world;
  if (ui.heldState == kSplitterOpen || ui.heldState == kSplitterDrag ||
      ui.heldState == kDiscardDialog || ui.statusHover == kStatusDragged) {
    return false;
  }
  if (ui.windowDragState == kWindowDragged) {
    // The dragged window stays the hovered one even if the pointer leaves it at a limit of its
    // movement.
    ui.hoverWindow = ui.dragWindow;
    return true;
  }
  // Window 0 is tested first because DrawBagWindows draws it last, on top.
  for (int k = 0; k < 2; ++k) {
    if (!WindowOpen(w, k)) continue;
    const double wx = ui.bagWindowX[k], wy = ui.bagWindowY[k];
    const int mx = w.mouseX, my = w.mouseY;
    if (!(wx < mx && mx < wx + kWindowSize && wy < my && my < wy + kWindowSize)) continue;
    if (in.leftUsed == 0 && ui.windowDragState == kNoWindowUnderPointer) {
      ui.windowDragState = kPointerOverWindow;
      ui.hoverWindow = k;
    }
    // The close box is the 10-pixel square in the top right corner.
    const bool onCloseBox = wx + 70 < mx && mx < wx + 80 && wy < my && my < wy + 10;
    if (onCloseBox && ui.heldState == kHeldNothing && in.leftDown == 1 && in.leftUsed == 0) {
      CloseBagWindow(game, k);
      // The press is marked both ways, so it does not go on to act on what lies behind the closed
      // window.
      in.leftUsed = in.leftTaken = 1;
      return false;
    }
    if (ui.heldState <= 8 && in.inputHeld == 0) HoverEntry(game, k);
    // The window on top hides the one beneath.
    if (ui.hoverWindow == k) break;
  }
  return true;
}

void StartBagWindowDrag(Game& game) {
  Interface& ui = game.ui;
  const InputState& in = game.input;
  const World& w = game.world;
  const int k = ui.hoverWindow;
  // Taking an item changes heldState, so with TakeBagItem run first, a press on an item does not
  // also drag the window.
  if (in.inputHeld == 1 || in.leftDown != 1 || ui.windowDragState != kPointerOverWindow ||
      k < 0 || ui.heldState != kHeldNothing) {
    return;
  }
  ui.windowDragState = kWindowDragged;
  ui.dragWindow = k;
  // The pointer's place inside the window, which DragBagWindow subtracts from the pointer to get
  // the corner back.
  ui.windowGrabX[k] = w.mouseX - ui.bagWindowX[k];
  ui.windowGrabY[k] = w.mouseY - ui.bagWindowY[k];
}

void PlaceHeldItem(Game& game) {
  Interface& ui = game.ui;
  InputState& in = game.input;
  World& w = game.world;
  if (ui.heldState != kHeldItem || ui.hoverWindow < 0 || in.leftDown != 1 || in.leftTaken != 0) {
    return;
  }
  // The corner of the carried icon, not the pointer, decides which window receives the item.
  const double cx = w.mouseX + ui.heldOffsetX, cy = w.mouseY + ui.heldOffsetY;
  for (int k = 0; k < 2; ++k) {
    if (!WindowOpen(w, k)) continue;
    const double wx = ui.bagWindowX[k], wy = ui.bagWindowY[k];
    // 64 is the window's 80 less the icon's 16, so the whole icon fits inside; the 8 keeps it off
    // the top strip.
    if (!(wx <= cx && cx <= wx + 64 && wy + 8 <= cy && cy <= wy + 64)) continue;
    // Taken even if the bag turns out to be full; the item then stays on the pointer.
    in.leftTaken = 1;
    Bag& bag = BagOfWindow(w, k);
    bool placed = false;
    // Joining needs the same item under the pointer and a class that stacks. Only the amount is
    // added, so no entry is used up and it works in a full bag too.
    if (Stackable(ui.heldItem) && ui.hoverWindow == k && ui.hoverEntry >= 0 &&
        bag.entries[ui.hoverEntry].item == ui.heldItem.item) {
      bag.entries[ui.hoverEntry].amount += ui.heldItem.amount;
      placed = true;
    } else {
      placed = PutIntoFirstEmpty(bag, ui.heldItem, cx - wx, cy - wy);
    }
    if (placed) {
      ui.heldItem = ItemEntry{};
      ui.heldState = kHeldNothing;
      w.recountPasses += 2;
      return;
    }
  }
}

void TakeBagItem(Game& game) {
  Interface& ui = game.ui;
  InputState& in = game.input;
  World& w = game.world;
  const int k = ui.hoverWindow;
  if (k < 0 || k >= 2 || !WindowOpen(w, k) || ui.hoverEntry < 0 || ui.heldState != kHeldNothing ||
      !FreshLeftPress(in)) {
    return;
  }
  const int b = w.openBag[k], e = ui.hoverEntry;
  Bag& bag = w.bags[b];
  ItemEntry& entry = bag.entries[e];
  if (entry.item == 0) return;
  const double wx = ui.bagWindowX[k], wy = ui.bagWindowY[k];
  // Shift asks for a split, which only stacking items can give.
  const bool split = in.keyShift == 1 && Stackable(entry);
  // The press is the window's whichever way it takes: it fires nothing.
  in.leftTaken = 1;
  ui.heldSourceBag = b;
  w.recountPasses += 2;
  // Three or more open the splitter, and the stack stays in the bag meanwhile. Two need no choice:
  // one is taken and one left. A single item is taken whole, as it is without Shift.
  if (split && entry.amount >= 3) {
    in.leftUsed = 1;
    ui.heldState = kSplitterOpen;
    // A place on the screen for the splitter, 16 pixels left of the icon, which is why the pointer
    // is not subtracted here as it is below.
    ui.heldOffsetX = wx + bag.bagItemX[e] - 16;
    ui.heldOffsetY = wy + bag.bagItemY[e];
    ui.splitBag = b;
    ui.splitEntry = e;
    // The middle of the slider goes with half the stack: for 7 both this amount and SplitAmountAt
    // give 3.
    ui.sliderPos = 16;
    ui.splitAmount = entry.amount / 2;
    return;
  }
  ui.heldState = kHeldItem;
  // The distance from pointer to icon is kept, so the icon does not jump when picked up.
  ui.heldOffsetX = wx + bag.bagItemX[e] - w.mouseX;
  ui.heldOffsetY = wy + bag.bagItemY[e] - w.mouseY;
  // Copied before the entry is reduced or cleared below.
  ui.heldItem = entry;
  if (split && entry.amount == 2) {
    in.leftUsed = 1;
    ui.heldItem.amount = 1;
    entry.amount -= 1;
  } else {
    entry = ItemEntry{};
  }
}

void PutHeldItemOnGround(Game& game) {
  Interface& ui = game.ui;
  InputState& in = game.input;
  World& w = game.world;
  // A press over a bag window or a status is not meant for the ground. With no room left there,
  // the item stays on the pointer.
  if (ui.heldState != kHeldItem || ui.windowDragState != kNoWindowUnderPointer ||
      ui.statusHover >= 0 || !FreshLeftPress(in) || w.dropCount >= kDropRoom) {
    return;
  }
  const Actor& heroine = w.actors[0];
  Drop* drop = CreateDrop(w);
  // No drop could be made: the item stays on the pointer and the press is left unmarked.
  if (drop == nullptr) return;
  // The text reads the item's kind and amount from heldItem, so it has to come before heldItem is
  // cleared.
  AppendFloatingText(ui.texts, kFloatPutDown, heroine.Lx + 2, heroine.Ly + 10, ui.heldItem.amount,
                     ui.heldItem.item, 0);
  // Fills only the item part of the drop; its position is set apart, beside the heroine and not
  // where the pointer is.
  static_cast<ItemEntry&>(*drop) = ui.heldItem;
  drop->x = heroine.Lx + 6;
  drop->y = heroine.Ly - 6;
  ui.heldItem = ItemEntry{};
  in.leftUsed = in.leftTaken = 1;
  ui.heldState = kHeldNothing;
  w.recountPasses += 2;
}

void DrawBagWindows(Game& game, Platform& platform) {
  if (game.ui.scene != Battle && game.ui.scene != Paused) return;
  // Counted down so that window 0 ends up on top, matching the order in which HoverBagWindows
  // tests them.
  for (int k = 1; k >= 0; --k) {
    if (WindowOpen(game.world, k)) DrawBagWindow(game, platform, k);
  }
  // A window leaves its own blend mode behind, so the plain one is restored for whatever is drawn
  // next.
  platform.SetBlendMode(0, 0);
}

void DrawHeldItem(Game& game, Platform& platform) {
  const Interface& ui = game.ui;
  if (ui.heldState != kHeldItem || (ui.scene != Battle && ui.scene != Paused)) return;
  const int sheet = game.assets.sheet[SheetUi];
  // The same corner that PlaceHeldItem tests, so the item lands where its icon is seen.
  const int x = game.world.mouseX + int(ui.heldOffsetX);
  const int y = game.world.mouseY + int(ui.heldOffsetY);
  platform.SetBlendMode(0, 0);
  DrawItemIcon(platform, sheet, ui.heldItem, x, y);
  // The icon is drawn a second time over itself in another mode, as for a hovered entry.
  platform.SetBlendMode(2, kGlow);
  DrawItemIcon(platform, sheet, ui.heldItem, x, y);
  platform.SetBlendMode(0, 0);
}

void DrawSplitter(Game& game, Platform& platform) {
  const Interface& ui = game.ui;
  if (ui.heldState != kSplitterOpen && ui.heldState != kSplitterDrag) return;
  if (ui.scene != Battle && ui.scene != Paused) return;
  const int sheet = game.assets.sheet[SheetEffects];
  const int sx = int(ui.heldOffsetX), sy = int(ui.heldOffsetY);
  // Must match the knob's place in SplitterElementAt, or the pointer would catch it beside its
  // picture.
  const int knobX = sx + 6 + int(ui.sliderPos);
  platform.SetBlendMode(0, 0);
  platform.SetFontSize(16);
  // The dark copy goes first, one pixel right and down, and serves as the white number's shadow.
  platform.DrawText(sx + 9, sy - 17, kAmountShade, "%d", ui.splitAmount);
  platform.DrawText(sx + 8, sy - 18, kWhite, "%d", ui.splitAmount);
  platform.DrawImageRect(sx - 1, sy, 112, 0, 8, 16, sheet, 1, 0);
  // Two 16-pixel pieces side by side make up the track.
  platform.DrawImageRect(sx + 10, sy, 128, 0, 16, 16, sheet, 1, 0);
  platform.DrawImageRect(sx + 26, sy, 128, 0, 16, 16, sheet, 1, 0);
  platform.DrawImageRect(sx + 46, sy, 120, 0, 8, 16, sheet, 1, 0);
  platform.DrawImageRect(knobX, sy, 144, 0, 16, 16, sheet, 1, 0);
  platform.SetBlendMode(2, kGlow);
  if (ui.splitHover == kSplitMinus) platform.DrawImageRect(sx - 1, sy, 112, 0, 8, 16, sheet, 1, 0);
  if (ui.splitHover == kSplitPlus) platform.DrawImageRect(sx + 46, sy, 120, 0, 8, 16, sheet, 1, 0);
  // SplitterElementAt is not asked during a drag, so the state is tested as well and the knob
  // glows even when the pointer has moved off it.
  if (ui.splitHover == kSplitKnob || ui.heldState == kSplitterDrag) {
    platform.DrawImageRect(knobX, sy, 144, 0, 16, 16, sheet, 1, 0);
  }
  platform.SetBlendMode(0, 0);
}

}  // namespace gh
