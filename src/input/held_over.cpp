/*
 * Keeps inputs held across a change of screen from acting until they are let go. UpdateHeldOver
 * takes a snapshot each frame and, on a change, makes what the last frame held the waiting set,
 * which the other two functions mask out of the pad and the keys. It must run before they are
 * asked.
 */
#include "input/held_over.h"

#include "input/pad_mapping.h"

namespace gh {

namespace {

// The triggers are axes; bits past the buttons let one 32-bit mask hold both, so kPadButtons + 1
// must stay below 32.
constexpr std::uint32_t kLeftTriggerBit = 1u << kPadButtons;
constexpr std::uint32_t kRightTriggerBit = 1u << (kPadButtons + 1);
constexpr std::uint32_t kSteeringButtons = 1u << kPadDpadUp | 1u << kPadDpadDown |
                                           1u << kPadDpadLeft | 1u << kPadDpadRight;

// The keys she walks with, as the player bound them.
std::bitset<kScanCodes> SteeringKeys(const KeyBindings& bound) {
  std::bitset<kScanCodes> keys;
  for (const KeyAction walk : {kBindUp, kBindLeft, kBindDown, kBindRight}) {
    const int code = bound[std::size_t(walk)];
    // bitset::set throws on a position past its size, so a code out of range is skipped.
    if (code >= 0 && code < kScanCodes) keys.set(std::size_t(code));
  }
  return keys;
}

HeldInputs HeldNow(const PadState& pad, InputSource& keys) {
  HeldInputs now;
  now.pad = pad.buttons | (TriggerHeld(pad, kPadLeftTrigger) ? kLeftTriggerBit : 0) |
            (TriggerHeld(pad, kPadRightTrigger) ? kRightTriggerBit : 0);
  for (int code = 0; code < kScanCodes; ++code)
    now.keys[std::size_t(code)] = keys.IsKeyDown(code) == 1;
  return now;
}

}  // namespace

void UpdateHeldOver(HeldOver& held, const PadState& pad, InputSource& keys,
                    const KeyBindings& bound, bool newScene, bool newPadMode) {
  const HeldInputs now = HeldNow(pad, keys);
  HeldInputs& waiting = held.waiting;
  // Replacing the set loses nothing still waiting, because lastFrame holds the raw input, not the
  // masked one.
  if (newScene) waiting.keys = held.lastFrame.keys & ~SteeringKeys(bound);
  if (newScene || newPadMode) waiting.pad = held.lastFrame.pad & ~kSteeringButtons;
  // Held now and on the last frame: held across. A press that begins on the
  // new screen's first frame is the new screen's.
  waiting.keys &= now.keys;
  waiting.pad &= now.pad;
  // Stored last, since the steps above need the previous frame's snapshot.
  held.lastFrame = now;
}

PadState PadWithoutHeldOver(const PadState& pad, const HeldOver& held) {
  PadState out = pad;
  out.buttons &= ~held.waiting.pad;
  if (held.waiting.pad & kLeftTriggerBit) out.axes[kPadLeftTrigger] = 0;
  if (held.waiting.pad & kRightTriggerBit) out.axes[kPadRightTrigger] = 0;
  return out;
}

bool KeyHeldOver(const HeldOver& held, int scanCode) {
  return scanCode >= 0 && scanCode < kScanCodes && held.waiting.keys[std::size_t(scanCode)];
}

}  // namespace gh
