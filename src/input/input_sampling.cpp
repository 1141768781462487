#include "input/input_sampling.h"

#include <algorithm>

#include "app/game.h"
#include "platform/platform.h"

namespace gh {

namespace {

int Held(Platform& platform, int scanCode) { return platform.IsKeyDown(scanCode) == 1 ? 1 : 0; }

// A latch stays set while its input is held, and tells that through inputHeld.
void KeepLatch(int down, int& latch, int& inputHeld) {
  if (down == 1 && latch > 0) {
    inputHeld = 1;
  } else {
    latch = 0;
  }
}

// `down` as the battle's rules are to read it: a press they have not seen
// reads as held until a frame they advance.
int HeldForRules(int down, PressForRules& press, bool rulesRest) {
  if (down == 0) press.seen = 0;
  if (rulesRest) {
    if (down == 1 && press.seen == 0) press.waiting = 1;
    return down;
  }
  const int held = down == 1 || press.waiting == 1 ? 1 : 0;
  press.waiting = 0;
  press.seen = held;
  return held;
}

}  // namespace

void SampleInput(Game& game, Platform& platform, bool rulesRest) {
  World& w = game.world;
  InputState& in = game.input;
  Interface& ui = game.ui;

  // The walking step sets it again when she moves this frame; while paused
  // she keeps the pose she had.
  if (ui.scene != Paused) w.actors[0].moving = 0;

  ui.tooltipKind = 0;
  ui.hoverWindow = -1;
  w.heroineAiming = 0;

  const int buttons = platform.MouseButtons();
  in.leftDown = HeldForRules((buttons & kMouseLeft) ? 1 : 0, in.leftForRules, rulesRest);
  in.rightDown = HeldForRules((buttons & kMouseRight) ? 1 : 0, in.rightForRules, rulesRest);
  in.keyInventory = Held(platform, Key::I);
  in.keyStatus = Held(platform, Key::T);
  in.keySpace = HeldForRules(Held(platform, Key::Space), in.spaceForRules, rulesRest);
  in.keyShift = Held(platform, Key::LShift);

  in.inputHeld = 0;
  KeepLatch(in.leftDown, in.leftTaken, in.inputHeld);
  KeepLatch(in.leftDown, in.leftUsed, in.inputHeld);
  KeepLatch(in.rightDown, in.rightUsed, in.inputHeld);
  KeepLatch(in.rightDown, in.rightTaken, in.inputHeld);
  KeepLatch(in.keySpace, in.spaceLatch, in.inputHeld);
  KeepLatch(in.keyInventory, in.inventoryLatch, in.inputHeld);
  KeepLatch(in.keyStatus, in.statusLatch, in.inputHeld);
  KeepLatch(in.keyShift, in.shiftLatch, in.inputHeld);
  KeepLatch(Held(platform, Key::Escape), in.escLatch, in.inputHeld);

  // Both ends included: the far right column reports 320.
  w.mouseX = std::clamp(w.mouseX, 0, kScreenWidth);
  w.mouseY = std::clamp(w.mouseY, 0, kScreenHeight);

  ui.hoverEntry = -1;
  in.menu.count = 0;

  if (in.keyInventory == 1 && in.inventoryLatch == 0 && ui.scene == Battle) {
    in.inventoryLatch = 1;
    if (w.openBag[0] == -1) {
      w.openBag[0] = w.actors[0].bagIndex;
      w.openBagActor[0] = 0;
      // Stones picked up while the window was closed count from the start.
      w.recountPasses += 2;
    } else {
      CloseBagWindow(game, 0);
    }
  }

  if (in.keyStatus == 1 && in.statusLatch == 0 && ui.scene == Battle) {
    in.statusLatch = 1;
    ui.statusActor = ui.statusActor == -1 ? 0 : -1;
  }
}

}  // namespace gh
