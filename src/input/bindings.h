// The keys and controller buttons the player has chosen for the actions of
// play. The game reads its own keys (W for up, Space for the slide, …); the
// input layer answers each from the key the player bound to it, so nothing
// past it learns of the choice. Keys stay read by position.
#pragma once

#include <array>

#include "platform/platform.h"

namespace gh {

enum KeyAction : int {
  kBindUp, kBindLeft, kBindDown, kBindRight, kBindSlide, kBindBag, kBindStatus, kBindSplit,
  kBindPause, kBindControls, kKeyActions
};
using KeyBindings = std::array<int, kKeyActions>;
// The game's own key of each action, which is also its default binding.
constexpr KeyBindings kDefaultKeys = {Key::W,     Key::A, Key::S, Key::D,      Key::Space,
                                      Key::I,     Key::T, Key::LShift, Key::Escape, Key::F1};

enum PadAction : int {
  kPadBindFire, kPadBindSlide, kPadBindBack, kPadBindBag, kPadBindStatus, kPadBindSplit,
  kPadBindPause, kPadActions
};
using PadBindings = std::array<int, kPadActions>;
// RB fires (as RT always does), A slides (as LT always does) and clicks where
// the pointer is the pad's, B is the right button, Back the bag (the card on
// the menus), Y the status window, X the split, Start the pause.
constexpr PadBindings kDefaultPadButtons = {kPadRightShoulder, kPadA, kPadB,    kPadBack,
                                            kPadY,             kPadX, kPadStart};

// The key the player presses for the game's key `code`: its binding when
// `code` is an action's own key, else `code` itself.
int BoundKey(const KeyBindings& keys, int code);
// True when the player bound `code` to an action that is not its own: then
// it is not read as itself (M bound to the slide does not mute).
bool KeyTakenByAction(const KeyBindings& keys, int code);

// Binds `action` to `code`; an action that had `code` takes the action's old
// key, so no key is bound twice.
template <std::size_t N>
void BindSwapping(std::array<int, N>& bindings, std::size_t action, int code) {
  for (std::size_t other = 0; other < N; ++other)
    if (other != action && bindings[other] == code) bindings[other] = bindings[action];
  bindings[action] = code;
}

}  // namespace gh
