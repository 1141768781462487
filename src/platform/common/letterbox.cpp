/*
 * Places the game's picture in an output and turns a pointer position back into a game pixel. Both
 * go through ScreenRect, so they agree only when given the same scale mode and output size.
 */
#include "platform/common/letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

namespace gh {

ViewRect FitScreen(int outW, int outH) {
  ViewRect r;
  if (outW <= 0 || outH <= 0) return r;
  // Compares the aspects by cross-multiplying, without fractions. At 1920 x 1080 the height
  // limits: the picture is 1440 x 1080 at x = 240.
  if (long(outW) * kScreenHeight <= long(outH) * kScreenWidth) {
    r.w = outW;
    r.h = int(long(outW) * kScreenHeight / kScreenWidth);
  } else {
    r.h = outH;
    r.w = int(long(outH) * kScreenWidth / kScreenHeight);
  }
  r.x = (outW - r.w) / 2;
  r.y = (outH - r.h) / 2;
  return r;
}

ViewRect IntegerScreen(int outW, int outH) {
  const int k = std::min(outW / kScreenWidth, outH / kScreenHeight);
  if (k < 1) return FitScreen(outW, outH);
  ViewRect r;
  r.w = kScreenWidth * k;
  r.h = kScreenHeight * k;
  r.x = (outW - r.w) / 2;
  r.y = (outH - r.h) / 2;
  return r;
}

ViewRect ScreenRect(int scaleMode, int outW, int outH) {
  return scaleMode == kScaleFit ? FitScreen(outW, outH) : IntegerScreen(outW, outH);
}

int SharpStepFactor(const ViewRect& fitted) {
  // Rounds up: a picture 1440 wide gives 5, one 1280 wide gives 4.
  return std::max(1, (fitted.w + kScreenWidth - 1) / kScreenWidth);
}

int WindowPixelFactor(double scale, float dpi) {
  constexpr double kPlainDpi = 96;
  // A dpi of zero or less leaves the scale as it is. Scale 2 at 120 dpi wants 2.5, which rounds to
  // 3.
  const double wanted = dpi > 0 ? scale * dpi / kPlainDpi : scale;
  return std::max(1, int(std::lround(wanted)));
}

void WindowToScreen(int wx, int wy, int winW, int winH, int outW, int outH, int scaleMode, int& sx,
                    int& sy) {
  sx = sy = 0;
  if (winW <= 0 || winH <= 0) return;
  const ViewRect r = ScreenRect(scaleMode, outW, outH);
  if (r.w <= 0 || r.h <= 0) return;
  // The centre of the window pixel, in output pixels (they differ on HiDPI).
  const double ox = (wx + 0.5) * outW / winW;
  const double oy = (wy + 0.5) * outH / winH;
  // A pointer over a bar falls outside the picture and is clamped to its nearest edge.
  sx = std::clamp(int(std::floor((ox - r.x) * kScreenWidth / r.w)), 0, kScreenWidth - 1);
  sy = std::clamp(int(std::floor((oy - r.y) * kScreenHeight / r.h)), 0, kScreenHeight - 1);
}

}  // namespace gh
