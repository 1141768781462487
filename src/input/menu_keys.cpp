#include "input/menu_keys.h"

namespace gh {

namespace {

bool Fresh(bool held, bool& latch) {
  const bool fresh = held && !latch;
  latch = held;
  return fresh;
}

// The entry `step` on from the hovered one among the screen's, round at the
// ends; from none (or an id that is no entry) Down gives the first, Up the last.
std::optional<MenuRect> Neighbour(const MenuList& menu, int scene, int curflag, int step) {
  int at = -1, count = 0;
  for (int i = 0; i < menu.count; ++i) {
    if (menu.items[i].scene != scene) continue;
    if (curflag != 0 && menu.items[i].id == curflag && at < 0) at = count;
    ++count;
  }
  if (count == 0) return std::nullopt;
  int target = at < 0 ? (step > 0 ? 0 : count - 1) : ((at + step) % count + count) % count;
  for (int i = 0; i < menu.count; ++i) {
    if (menu.items[i].scene != scene) continue;
    if (target-- == 0) return menu.items[i].rect;
  }
  return std::nullopt;
}

std::optional<MenuRect> BackEntry(const MenuList& menu, int scene) {
  for (int i = 0; i < menu.count; ++i)
    if (menu.items[i].scene == scene && menu.items[i].id == kMenuBackId) return menu.items[i].rect;
  return std::nullopt;
}

bool Hovered(const MenuList& menu, int scene, int curflag) {
  for (int i = 0; i < menu.count; ++i)
    if (curflag != 0 && menu.items[i].scene == scene && menu.items[i].id == curflag) return true;
  return false;
}

}  // namespace

MenuKeysFrame RunMenuKeys(MenuKeysLatch& latch, const MenuList& menu, int scene, int curflag,
                          const MenuKeysHeld& held, bool onMenu, bool backByEscape) {
  MenuKeysFrame frame;
  const bool up = Fresh(held.up, latch.up), down = Fresh(held.down, latch.down);
  const bool back = Fresh(held.back, latch.back);
  if (!held.activate) latch.activating = latch.activateSpent = false;
  if (latch.clickNext) {
    latch.clickNext = false;
    frame.leftHeld = onMenu;
  }
  if (onMenu) {
    if (up) frame.pointAt = Neighbour(menu, scene, curflag, -1);
    if (down) frame.pointAt = Neighbour(menu, scene, curflag, 1);
    if (held.activate && !latch.activating && !latch.activateSpent) {
      // With nothing hovered a press points at the first entry; the next one clicks.
      if (Hovered(menu, scene, curflag)) latch.activating = true;
      else if ((frame.pointAt = Neighbour(menu, scene, curflag, 1))) latch.activateSpent = true;
    }
    if (back && backByEscape) {
      if (const std::optional<MenuRect> entry = BackEntry(menu, scene)) {
        frame.pointAt = entry;
        latch.clickNext = true;
      }
    }
  }
  frame.leftHeld = onMenu && (frame.leftHeld || latch.activating);
  return frame;
}

}  // namespace gh
