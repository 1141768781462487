// A browser's game controller in the Gamepad API's standard layout, read as
// the game reads any controller: the sticks, the triggers and the buttons of
// the common layout, which the pad mapping then turns into keys and pointer.
#pragma once

#include "platform/platform.h"

namespace gh {

// The standard layout's buttons, in its order (buttons[0] is the bottom face
// button, A on an Xbox-style pad).
constexpr int kStandardButtons = 17;
// Its axes: left stick x, y, right stick x, y, each -1..1 (y runs down).
constexpr int kStandardAxes = 4;

// `axes` and `values` (each button's 0..1 value; the triggers are buttons 6
// and 7) and `pressed` as the Gamepad API gives them; shorter arrays leave
// the missing inputs at rest. Out-of-range values are clamped.
PadState PadFromStandardGamepad(const double* axes, int axisCount, const double* values,
                                const bool* pressed, int buttonCount);

}  // namespace gh
