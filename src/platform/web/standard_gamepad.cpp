#include "platform/web/standard_gamepad.h"

#include <algorithm>
#include <cmath>

namespace gh {

namespace {

// The standard layout's button at each index, as the game names it; the
// triggers (6, 7) are axes to the game.
constexpr int kNotAButton = -1;
constexpr int kButtonAt[kStandardButtons] = {
    kPadA,          kPadB,          kPadX,         kPadY,          kPadLeftShoulder, kPadRightShoulder,
    kNotAButton,    kNotAButton,    kPadBack,      kPadStart,      kPadLeftStick,    kPadRightStick,
    kPadDpadUp,     kPadDpadDown,   kPadDpadLeft,  kPadDpadRight,  kPadGuide};

int AxisValue(double v, double low) {
  if (!(v == v)) return 0;  // not a number: at rest
  return int(std::lround(std::clamp(v, low, 1.0) * kPadAxisMax));
}

}  // namespace

PadState PadFromStandardGamepad(const double* axes, int axisCount, const double* values,
                                const bool* pressed, int buttonCount) {
  PadState pad;
  pad.connected = true;
  constexpr PadAxis kStick[kStandardAxes] = {kPadLeftX, kPadLeftY, kPadRightX, kPadRightY};
  for (int a = 0; a < std::min(axisCount, kStandardAxes); ++a)
    pad.axes[std::size_t(kStick[a])] = AxisValue(axes[a], -1.0);
  if (buttonCount > 6) pad.axes[kPadLeftTrigger] = AxisValue(values[6], 0.0);
  if (buttonCount > 7) pad.axes[kPadRightTrigger] = AxisValue(values[7], 0.0);
  for (int b = 0; b < std::min(buttonCount, kStandardButtons); ++b)
    if (kButtonAt[b] != kNotAButton && pressed[b]) pad.buttons |= 1u << kButtonAt[b];
  return pad;
}

}  // namespace gh
