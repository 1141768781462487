// Per-frame input values and the latches that make a press act once.
#pragma once

#include "input/menu_entry.h"

namespace gh {

struct InputState {
  int leftDown = 0, rightDown = 0;
  int leftUsed = 0;  // 1 used by a menu, window or dialog; 2 by battle aiming
  int leftTaken = 0;
  int rightUsed = 0, rightTaken = 0;
  int keyInventory = 0, keyStatus = 0, keySpace = 0, keyShift = 0;
  int inventoryLatch = 0, statusLatch = 0, spaceLatch = 0, shiftLatch = 0, escLatch = 0;
  int inputHeld = 0;
  int curflag = 0;  // menu entry under the pointer; 0 none
  MenuList menu;    // the entries the screens tested this frame
};

}  // namespace gh
