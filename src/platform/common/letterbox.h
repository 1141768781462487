// Where the 320 x 240 picture goes in a window or on a full screen, and how a
// pointer position in the window maps back to a back-buffer pixel. The window
// presents and reads the mouse through the same rectangle, so the pointer
// lands on the pixel under it at every magnification.
#pragma once

#include "platform/platform.h"

namespace gh {

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The largest 4:3 rectangle centred in an output of outW x outH pixels
// (bars left and right, or above and below, keep the aspect).
ViewRect FitScreen(int outW, int outH);
// The largest whole-number multiple of 320 x 240 centred in the output; the
// fitted rectangle when not even x1 fits.
ViewRect IntegerScreen(int outW, int outH);
ViewRect ScreenRect(int scaleMode, int outW, int outH);
// The whole-number magnification the fitted picture is first drawn at before
// its one smooth step: the smallest that is at least the final size, so the
// smooth step only ever shrinks.
int SharpStepFactor(const ViewRect& fitted);
// How many display pixels a game pixel takes in a window at `scale` (x1, x2)
// on a display of `dpi` dots an inch (96 is Windows' 100 %): the nearest
// whole number, so every game pixel is the same size, and at least one.
int WindowPixelFactor(double scale, float dpi);

// A pointer at (wx, wy) in a window of winW x winH, whose drawable output is
// outW x outH pixels, as a back-buffer pixel clamped to 0..319 x 0..239.
void WindowToScreen(int wx, int wy, int winW, int winH, int outW, int outH, int scaleMode, int& sx,
                    int& sy);

}  // namespace gh
