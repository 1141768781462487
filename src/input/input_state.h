// Per-frame input values and the latches that make a press act once.
#pragma once

#include "input/menu_entry.h"

namespace gh {

// A press the battle's rules have not seen yet. While the game-speed assist
// rests them a press may begin and end on frames they skip; it is kept as
// held on to the next frame they advance, or a quick tap would be lost.
struct PressForRules {
  int waiting = 0;  // made while they rested and not seen since
  int seen = 0;     // held on a frame they advanced, and not let go since
};

struct InputState {
  int leftDown = 0, rightDown = 0;
  int leftUsed = 0;  // 1 used by a menu, window or dialog; 2 by battle aiming
  int leftTaken = 0;
  int rightUsed = 0, rightTaken = 0;
  int keyInventory = 0, keyStatus = 0, keySpace = 0, keyShift = 0;
  int inventoryLatch = 0, statusLatch = 0, spaceLatch = 0, shiftLatch = 0, escLatch = 0;
  int inputHeld = 0;
  PressForRules leftForRules, rightForRules, spaceForRules;
  int curflag = 0;  // menu entry under the pointer; 0 none
  MenuList menu;    // the entries the screens tested this frame
};

}  // namespace gh
