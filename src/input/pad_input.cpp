/*
 * Stands between the game and the real input source, answering key, button and pointer queries
 * from keyboard, mouse and controller together. The first query of a frame makes Now map the pad
 * and steer the menus; later queries in that frame reuse the result. Keyboard keys pass through
 * the player's bindings and the held-over filter before they count.
 */
#include "input/pad_input.h"

#include <algorithm>

#include "app/game.h"

namespace gh {

PadMode PadModeOf(const Game& game) {
  // Tested before the windows, so the controls card gives menu controls even when it lies over a
  // battle with a bag open.
  if (game.overlays.controlsCardOpen || game.ui.scene != Battle) return PadMode::Menus;
  const World& w = game.world;
  if (w.openBag[0] >= 0 || w.openBag[1] >= 0 || game.ui.statusActor >= 0) return PadMode::Windows;
  return PadMode::Battle;
}

const PadFrame& PadInput::Now() {
  if (mappedAtFrame_ == game_.app.frameCounter) return frame_;
  // A negative mappedAtFrame_ means nothing has been mapped yet, so there is no earlier scene or
  // mode to have changed from.
  const bool started = mappedAtFrame_ >= 0;
  mappedAtFrame_ = game_.app.frameCounter;
  const World& w = game_.world;
  PadContext context;
  context.mode = PadModeOf(game_);
  const PadState pad = inner_.Pad();
  // Must come before scene_ and mode_ are overwritten, and before KeyboardHeld and
  // PadWithoutHeldOver, which read what it marks as waiting.
  UpdateHeldOver(heldOver_, pad, inner_, Keys(), started && game_.ui.scene != scene_,
                 started && context.mode != mode_);
  scene_ = game_.ui.scene;
  mode_ = context.mode;
  context.heroine = {w.actors[0].Lx - w.cameraX, w.actors[0].Ly - w.cameraY};
  context.pauseOnLoss = BattleBeingPlayed(game_);
  // The setting is a percentage: 150 gives a factor of 1.5.
  context.pointerSpeed = game_.settings.aimSpeed / 100.0;
  if (playersBindings_) context.buttons = game_.settings.padButtons;
  int mouseX = 0, mouseY = 0;
  inner_.MousePosition(&mouseX, &mouseY);
  const PadState played = PadWithoutHeldOver(pad, heldOver_);
  frame_ = MapPadFrame(pointer_, played, mouseX, mouseY, context);
  // One walking key held on the keyboard silences the pad's walk in all four directions, so W with
  // the pad pushing towards D walks by W alone.
  keyboardWalks_ = KeyboardHeld(Key::W) || KeyboardHeld(Key::A) || KeyboardHeld(Key::S) ||
                   KeyboardHeld(Key::D);
  // Follows MapPadFrame because it reads the presses in frame_ and may overwrite the pointer
  // there.
  SteerMenus(context.mode, played);
  return frame_;
}

void PadInput::SteerMenus(PadMode mode, const PadState& pad) {
  const PadPresses& p = frame_.presses;
  const bool alt = InnerHeld(Key::LAlt) || InnerHeld(Key::RAlt);  // Alt+Enter is full screen
  MenuKeysHeld held;
  // Over a paused battle W and S stay her walking keys, held ready to walk on
  // when it resumes: only the arrows and the d-pad steer the pause menu.
  const bool walkKeysSteer = game_.ui.scene != Paused;
  held.up = InnerHeld(Key::Up) || (walkKeysSteer && InnerHeld(Key::W)) || p.up;
  held.down = InnerHeld(Key::Down) || (walkKeysSteer && InnerHeld(Key::S)) || p.down;
  const bool enter = !alt && (InnerHeld(Key::Return) || InnerHeld(Key::KeypadEnter));
  held.activate = enter || (!alt && InnerHeld(Key::Space));
  held.back = KeyboardHeld(Key::Escape) || p.escape;
  // A controls row waiting for its new key takes every key itself.
  const bool onMenu = mode == PadMode::Menus && !game_.overlays.controlsCardOpen &&
                      game_.ui.bindingRow < 0;
  menuKeys_ = RunMenuKeys(menuLatch_, game_.input.menu, game_.ui.scene, game_.input.curflag, held,
                          onMenu, game_.ui.scene != Paused);
  // The failure picture has no entries: its way back is the right button,
  // which Return and the pad's A give there (Space stays the slide it was,
  // and Escape does nothing on the endings, as always).
  failureBack_ = BattleLost(game_) && (enter || pad.Held(kPadA));
  if (const std::optional<MenuRect> at = menuKeys_.pointAt) {
    // Both pointer_, which MapPadFrame is given again next frame, and this frame's answer move to
    // the middle: left 10 and width 75 give x = 47.
    pointer_.x = at->left + at->width / 2;
    pointer_.y = at->top + at->height / 2;
    frame_.pointerX = int(pointer_.x);
    frame_.pointerY = int(pointer_.y);
  }
}

const KeyBindings& PadInput::Keys() const {
  return playersBindings_ ? game_.settings.keys : kDefaultKeys;
}

bool PadInput::KeyboardHeld(int code) {
  const KeyBindings& keys = Keys();
  const int key = BoundKey(keys, code);
  const bool ownKey = std::find(kDefaultKeys.begin(), kDefaultKeys.end(), code) != kDefaultKeys.end();
  // With the slide bound to M, asking for M answers false here, while asking for Space reads M
  // through BoundKey. An action's own key skips this test, as BoundKey has already swapped it for
  // its binding.
  if (!ownKey && KeyTakenByAction(keys, code)) return false;
  return inner_.IsKeyDown(key) == 1 && !KeyHeldOver(heldOver_, key);
}

int PadInput::IsKeyDown(int scanCode) {
  // Now comes first because it refreshes heldOver_, which KeyboardHeld consults, and
  // keyboardWalks_.
  const PadPresses& p = Now().presses;
  if (KeyboardHeld(scanCode)) return 1;
  bool held = false;
  switch (scanCode) {
    case Key::W: held = !keyboardWalks_ && p.walk.w; break;
    case Key::A: held = !keyboardWalks_ && p.walk.a; break;
    case Key::S: held = !keyboardWalks_ && p.walk.s; break;
    case Key::D: held = !keyboardWalks_ && p.walk.d; break;
    case Key::Space: held = p.space; break;
    case Key::Escape: held = p.escape; break;
    case Key::I: held = p.inventory; break;
    case Key::T: held = p.status; break;
    case Key::LShift: held = p.shift; break;
    case Key::F1: held = p.card; break;
    case Key::Up: held = p.up; break;
    case Key::Down: held = p.down; break;
    case Key::Left: held = p.left; break;
    case Key::Right: held = p.right; break;
    default: break;
  }
  return held ? 1 : 0;
}

int PadInput::MouseButtons() {
  // This call also brings menuKeys_ and failureBack_ up to date, so it must precede the line that
  // reads them.
  const PadFrame& f = Now();
  return inner_.MouseButtons() | f.presses.buttons | (menuKeys_.leftHeld ? kMouseLeft : 0) |
         (failureBack_ ? kMouseRight : 0);
}

void PadInput::MousePosition(int* x, int* y) {
  const PadFrame& f = Now();
  if (x != nullptr) *x = f.pointerX;
  if (y != nullptr) *y = f.pointerY;
}

}  // namespace gh
