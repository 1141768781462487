// Presses a backend noted from its event queue since the last frame's sample.
// A key, mouse button or pad button pressed and let go between two frames
// reads as down for that one frame, then up: a quick tap or a touchpad's click
// acts once, like any other press.
#pragma once

#include <array>
#include <cstdint>

namespace gh {

struct PressLatch {
  std::array<bool, 256> keys{};  // by DirectInput scan code
  int buttons = 0;               // kMouseLeft | kMouseRight
  std::uint32_t padButtons = 0;  // bit b: PadButton b

  void Forget() { *this = PressLatch{}; }
};

}  // namespace gh
