// Every menu from the keyboard and the pad: Up and Down (W and S, the d-pad)
// put the pointer on the previous or next entry of the screen, so the entry
// is hovered exactly as the mouse would hover it (its look and sound follow);
// Return or Space then clicks it, and Escape clicks the screen's way back.
// The mouse stays as it was: moving it takes the pointer back.
#pragma once

#include <optional>

#include "input/menu_entry.h"

namespace gh {

// The keys that steer a menu, as held this frame.
struct MenuKeysHeld {
  bool up = false, down = false;
  bool activate = false;  // Return, Space or the keypad's Enter (without Alt)
  bool back = false;      // Escape
};

// What the keys remember from frame to frame.
struct MenuKeysLatch {
  bool up = false, down = false, back = false;  // held last frame
  bool activating = false;     // an activation held: the left button with it
  bool activateSpent = false;  // an activation held since it pointed instead
  bool clickNext = false;      // the way back was pointed at: click it next frame
};

struct MenuKeysFrame {
  std::optional<MenuRect> pointAt;  // put the pointer in the middle of this entry
  bool leftHeld = false;            // the left button, pressed by a key
};

// One frame of the menu keys. With `onMenu` the screen of `scene` is a menu
// whose entries the hit test listed last frame, `curflag` the hovered one;
// without it (a battle being played, the controls card) the keys only let go.
// With `backByEscape` false (the pause screen, where Escape resumes as it
// always has) Escape is left to the game.
MenuKeysFrame RunMenuKeys(MenuKeysLatch& latch, const MenuList& menu, int scene, int curflag,
                          const MenuKeysHeld& held, bool onMenu, bool backByEscape);

}  // namespace gh
