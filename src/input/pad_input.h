// The input the game reads when a controller may be playing: the keys,
// buttons and pointer of an inner source (the player's keyboard and mouse, a
// script, the autopilot) with the controller's mapped onto them.
#pragma once

#include "input/held_over.h"
#include "input/menu_keys.h"
#include "input/pad_mapping.h"
#include "platform/platform.h"

namespace gh {

struct Game;

// Which way the pad is read on the screen the game shows now.
PadMode PadModeOf(const Game& game);

// An input source wrapping `inner`: the pad mapped onto keys, buttons and the
// pointer, and the menus steered by keys (input/menu_keys.h). It maps once a main-loop pass
// (the first time it is asked in a pass, counted by the game's frame
// counter). Keys held on the keyboard win over the stick's walking, so the
// two never fight. A button or key held as the screen changes waits for its
// next press (input/held_over.h). Both `game` and `inner` must outlive it.
class PadInput final : public InputSource {
 public:
  // With `playersBindings` the keys and buttons are read as the player bound
  // them; without (the autopilot, which plays the game's own keys) as made.
  PadInput(const Game& game, InputSource& inner, bool playersBindings = true)
      : game_(game), inner_(inner), playersBindings_(playersBindings) {}

  int IsKeyDown(int scanCode) override;
  int MouseButtons() override;
  void MousePosition(int* x, int* y) override;
  PadState Pad() override { return inner_.Pad(); }

 private:
  const PadFrame& Now();
  void SteerMenus(PadMode mode, const PadState& pad);
  bool InnerHeld(int scanCode) { return inner_.IsKeyDown(scanCode) == 1; }
  // The game's key `code` on the keyboard, through the player's bindings.
  bool KeyboardHeld(int code);
  const KeyBindings& Keys() const;

  const Game& game_;
  InputSource& inner_;
  bool playersBindings_;
  PadPointer pointer_;
  PadFrame frame_;
  bool keyboardWalks_ = false;
  MenuKeysLatch menuLatch_;
  MenuKeysFrame menuKeys_;
  bool failureBack_ = false;  // Return or A on the failure picture: the right button
  int mappedAtFrame_ = -1;
  // The presses held on from the last screen, and that screen.
  HeldOver heldOver_;
  int scene_ = 0;
  PadMode mode_ = PadMode::Menus;
};

}  // namespace gh
