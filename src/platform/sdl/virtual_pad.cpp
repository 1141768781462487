/*
 * Attaches a software joystick to SDL, opens it and writes axis and button values through the open
 * handle. Plug must succeed first, since the setters and taps do nothing without that handle. Taps
 * bypass the joystick's state and are queued under its instance id, while rumble comes back
 * through a callback that updates the counters.
 */
#include "platform/sdl/virtual_pad.h"

#include <SDL.h>

#include <algorithm>

#include "platform/platform.h"
#include "platform/sdl/quick_press.h"

namespace gh {

bool VirtualPad::Plug(const char* name) {
  Unplug();
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // Axes and buttons in SDL's controller order, which PadAxis and PadButton keep.
  desc.naxes = kPadAxes;
  desc.nbuttons = kPadButtons;
  desc.name = name;
  // SDL hands this pointer back to the rumble callback, so the object must stay at one address
  // while plugged in.
  desc.userdata = this;
  desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
    return Rumble(self, low, high);
  };
  deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
  if (deviceIndex_ < 0) return false;
  // Taken before opening, so that Unplug can find and detach the device even when the open fails.
  instanceId_ = SDL_JoystickGetDeviceInstanceID(deviceIndex_);
  joystick_ = SDL_JoystickOpen(deviceIndex_);
  if (joystick_ == nullptr) {
    Unplug();
    return false;
  }
  // Triggers rest at the bottom of their travel.
  SetAxis(kPadLeftTrigger, 0);
  SetAxis(kPadRightTrigger, 0);
  return true;
}

void VirtualPad::Unplug() {
  if (joystick_ != nullptr) SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
  joystick_ = nullptr;
  if (deviceIndex_ >= 0) {
    // Device indices move as joysticks come and go: find it again.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == instanceId_) {
        SDL_JoystickDetachVirtual(i);
        break;
      }
  }
  // Cleared so that a repeated call does nothing; Plug and the destructor both call this
  // unconditionally.
  deviceIndex_ = -1;
  instanceId_ = -1;
}

void VirtualPad::SetAxis(int axis, int value) {
  if (joystick_ == nullptr) return;
  // A trigger's whole travel is the joystick axis' whole range.
  const bool trigger = axis == kPadLeftTrigger || axis == kPadRightTrigger;
  // Multiplying before dividing keeps the precision, and 32767 * 65535 still fits a 32-bit int. A
  // trigger at 0 gives -32768, 16384 gives 0 and 32767 gives 32767.
  const int raw = trigger ? std::clamp(value, 0, kPadAxisMax) * 65535 / kPadAxisMax - 32768
                          : std::clamp(value, -kPadAxisMax, kPadAxisMax);
  SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), axis, Sint16(raw));
}

void VirtualPad::SetButton(int button, bool down) {
  if (joystick_ == nullptr) return;
  SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), button, down ? 1 : 0);
}

void VirtualPad::TapButton(int button) {
  if (joystick_ != nullptr) PushQuickPadPress(instanceId_, button);
}

int VirtualPad::Rumble(void* self, unsigned short low, unsigned short high) {
  auto* pad = static_cast<VirtualPad*>(self);
  pad->rumbles_ += 1;
  // The stronger of the two motors counts; both tallies carry over when the pad is plugged in
  // again.
  pad->lastRumble_ = std::max(low, high);
  return 0;
}

}  // namespace gh
