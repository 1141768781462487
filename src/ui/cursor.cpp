// The mouse cursor: an aiming mark over the battle, a pointer over menus,
// windows, held things and drops within reach.
#include "app/assets.h"
#include "app/game.h"
#include "app/sheet_ids.h"
#include "input/menu_entry.h"
#include "platform/blend_scope.h"
#include "platform/platform.h"
#include "ui/screens.h"

namespace gh {

namespace {

enum class CursorMode { Aim, Pointer, SlotPick };

// One of the ten skill-bar slots shown in the status window.
bool PointerOnStatusSlot(const Game& game) {
  const Interface& ui = game.ui;
  if (ui.statusActor < 0) return false;
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 5; ++col) {
      const MenuRect slot{int(ui.statusX) + 12 + 17 * col, int(ui.statusY) + 48 + 18 * row, 16, 16};
      if (PointOnMenuRect(game.world.mouseX, game.world.mouseY, slot)) return true;
    }
  }
  return false;
}

}  // namespace

void DrawCursor(Game& game, Platform& platform) {
  const Interface& ui = game.ui;
  const World& w = game.world;
  CursorMode mode = CursorMode::Aim;
  if (ui.hoverWindow >= 0 || ui.statusHover >= 0 || ui.heldState != 0 || w.pickDrop >= 0)
    mode = CursorMode::Pointer;
  if (ui.heldState == kSlotPicked) mode = CursorMode::SlotPick;
  if (ui.scene == Title || (ui.scene >= 10 && ui.scene <= 20) || ui.scene == SettingsScene ||
      ui.scene == ControlsScene)
    mode = CursorMode::Pointer;
  if (mode == CursorMode::SlotPick && (PointerOnStatusSlot(game) || ui.statusHover == kStatusOverBin))
    mode = CursorMode::Pointer;

  const int x = w.mouseX - 2, y = w.mouseY - 4;
  const int sheet = game.assets.sheet[SheetEffects];
  // The aim is drawn solid, the pointers a little see-through.
  const bool aim = mode == CursorMode::Aim;
  BlendScope blend(platform, aim ? 0 : 1, aim ? 0 : 190);
  switch (mode) {
    case CursorMode::Aim: platform.DrawImageRect(x, y, 0, 0, 16, 16, sheet, 1, 0); break;
    case CursorMode::SlotPick: platform.DrawImageRect(x, y, 48, 16, 16, 16, sheet, 1, 0); break;
    case CursorMode::Pointer: platform.DrawImageRect(x, y, 48, 0, 16, 16, sheet, 1, 0); break;
  }
}

}  // namespace gh
