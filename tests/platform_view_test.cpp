// The picture's place in a window or on a full screen, and the pointer
// mapped back to back-buffer pixels through it.
#include <gtest/gtest.h>

#include "platform/common/letterbox.h"

namespace gh {
namespace {

// Checks the letterbox arithmetic as plain number-in, number-out calls, with no window or backend
// created. The tests cover where the 320 x 240 picture lands in an output, how far it is enlarged
// before the smooth step, how large a window's game pixel is at a given DPI, and which game pixel
// lies under the pointer. The placement and pointer tables share the same scale modes and several
// output sizes, so a change to the picture's offset or rounding can fail both.
void ExpectRect(const ViewRect& r, const ViewRect& expected, const char* what) {
  EXPECT_EQ(r.x, expected.x) << what;
  EXPECT_EQ(r.y, expected.y) << what;
  EXPECT_EQ(r.w, expected.w) << what;
  EXPECT_EQ(r.h, expected.h) << what;
}

TEST(View, PictureKeepsItsAspectCentred) {
  struct Case {
    const char* name;
    int mode, outW, outH;
    // Sizes round down and the leftover space is halved. At 1366 x 768 the height allows 3.2
    // times, so the factor is 3, giving 960 x 720 at ((1366 - 960) / 2, (768 - 720) / 2) = (203,
    // 24). An output of 300 x 200 has no room for x1, so integer mode falls back to fitting: 320 *
    // 200 / 240 gives a width of 266, and x = 17.
    ViewRect expected;
  } cases[] = {
      {"fit x1", kScaleFit, 320, 240, {0, 0, 320, 240}},
      {"fit x2", kScaleFit, 640, 480, {0, 0, 640, 480}},
      {"fit 1080p", kScaleFit, 1920, 1080, {240, 0, 1440, 1080}},
      {"fit 5:4", kScaleFit, 1280, 1024, {0, 32, 1280, 960}},
      // Whole-number magnification: every game pixel is k x k screen pixels.
      {"integer x1", kScaleInteger, 320, 240, {0, 0, 320, 240}},
      {"integer x2", kScaleInteger, 640, 480, {0, 0, 640, 480}},
      {"integer 1080p is x4", kScaleInteger, 1920, 1080, {320, 60, 1280, 960}},
      {"integer 768p is x3", kScaleInteger, 1366, 768, {203, 24, 960, 720}},
      {"integer 4K is x9", kScaleInteger, 3840, 2160, {480, 0, 2880, 2160}},
      {"integer smaller than x1 fits", kScaleInteger, 300, 200, {17, 0, 266, 200}},
  };
  for (const Case& c : cases) ExpectRect(ScreenRect(c.mode, c.outW, c.outH), c.expected, c.name);
}

TEST(View, TheFittedPictureIsFirstMagnifiedSharplyToAtLeastItsSize) {
  EXPECT_EQ(SharpStepFactor(FitScreen(1920, 1080)), 5);  // 1600 x 1200, then down to 1440 x 1080
  EXPECT_EQ(SharpStepFactor(FitScreen(640, 480)), 2);    // exactly x2: the smooth step is 1:1
  // 1280 x 960 is already exactly x4, so rounding up must not push it to 5.
  EXPECT_EQ(SharpStepFactor(FitScreen(1280, 1024)), 4);
  // The fitted picture is smaller than 320 x 240 here, yet the factor stays at 1 and never reaches
  // 0.
  EXPECT_EQ(SharpStepFactor(FitScreen(200, 150)), 1);
}

TEST(View, AWindowsGamePixelIsAWholeNumberOfDisplayPixelsAtEveryDpi) {
  struct Case {
    // The expected factor is scale * dpi / 96, rounded to a whole number: 2 at 120 dpi is 2.5,
    // which becomes 3.
    double scale;
    float dpi;
    int factor;
  } cases[] = {
      {1, 96, 1},  {2, 96, 2},     // 100 %: as asked
      {1, 120, 1}, {2, 120, 3},    // 125 %: x1.25 and x2.5 round to the nearest
      {1, 144, 2}, {2, 144, 3},    // 150 %
      {1, 168, 2}, {2, 168, 4},    // 175 %: x3.5 rounds up
      {1, 192, 2}, {2, 192, 4},    // 200 %
      {1, 288, 3}, {2, 288, 6},    // 300 %
      {1, 72, 1},  {2, 72, 2},     // below 100 %: never smaller than one pixel, x1.5 rounds up
      {2, 0, 2},                   // a display that names no DPI: as asked
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowPixelFactor(c.scale, c.dpi), c.factor) << "x" << c.scale << " at " << c.dpi << " dpi";
}

TEST(View, PointerMapsToTheBackBufferPixelUnderIt) {
  struct Case {
    const char* name;
    // The pointer (wx, wy) is in window units, while the picture is placed in output pixels; the
    // two differ on high density displays. In the last row (162, 32) doubles to (324, 64), less
    // the offset (320, 60) is (4, 4), and divided by 4 is pixel (1, 1).
    int mode, winW, winH, outW, outH, wx, wy, sx, sy;
  } cases[] = {
      {"x1 corner", kScaleInteger, 320, 240, 320, 240, 0, 0, 0, 0},
      {"x1 far corner", kScaleInteger, 320, 240, 320, 240, 319, 239, 319, 239},
      {"x1 outside clamps", kScaleInteger, 320, 240, 320, 240, -5, 300, 0, 239},
      {"x2 pixel pair", kScaleInteger, 640, 480, 640, 480, 1, 1, 0, 0},
      {"x2 next pixel", kScaleInteger, 640, 480, 640, 480, 2, 3, 1, 1},
      {"x2 far corner", kScaleInteger, 640, 480, 640, 480, 639, 479, 319, 239},
      {"fit left bar", kScaleFit, 1920, 1080, 1920, 1080, 100, 500, 0, 111},
      {"fit picture edge", kScaleFit, 1920, 1080, 1920, 1080, 240, 0, 0, 0},
      {"fit centre", kScaleFit, 1920, 1080, 1920, 1080, 960, 540, 160, 120},
      {"fit far corner", kScaleFit, 1920, 1080, 1920, 1080, 1679, 1079, 319, 239},
      {"fit right bar", kScaleFit, 1920, 1080, 1920, 1080, 1900, 10, 319, 2},
      {"integer left bar", kScaleInteger, 1920, 1080, 1920, 1080, 319, 59, 0, 0},
      {"integer first pixel ends", kScaleInteger, 1920, 1080, 1920, 1080, 323, 63, 0, 0},
      {"integer second pixel starts", kScaleInteger, 1920, 1080, 1920, 1080, 324, 64, 1, 1},
      {"integer centre", kScaleInteger, 1920, 1080, 1920, 1080, 960, 540, 160, 120},
      {"integer far corner", kScaleInteger, 1920, 1080, 1920, 1080, 1599, 1019, 319, 239},
      {"integer bottom bar", kScaleInteger, 1920, 1080, 1920, 1080, 1700, 1070, 319, 239},
      {"high density window", kScaleInteger, 640, 480, 1280, 960, 320, 240, 160, 120},
      {"high density full screen", kScaleInteger, 960, 540, 1920, 1080, 162, 32, 1, 1},
  };
  for (const Case& c : cases) {
    // No valid result is negative, so an output left unwritten fails the comparison.
    int sx = -1, sy = -1;
    WindowToScreen(c.wx, c.wy, c.winW, c.winH, c.outW, c.outH, c.mode, sx, sy);
    EXPECT_EQ(sx, c.sx) << c.name;
    EXPECT_EQ(sy, c.sy) << c.name;
  }
}

}  // namespace
}  // namespace gh
