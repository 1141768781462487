// The picture's place in a window or on a full screen, and the pointer
// mapped back to back-buffer pixels through it.
#include <gtest/gtest.h>

#include "platform/common/letterbox.h"

namespace gh {
namespace {

TEST(View, PictureKeepsItsAspectCentred) {
  struct Case {
    int outW, outH;
    ViewRect expected;
  } cases[] = {
      {320, 240, {0, 0, 320, 240}},
      {640, 480, {0, 0, 640, 480}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {1280, 1024, {0, 32, 1280, 960}},
  };
  for (const Case& c : cases) {
    const ViewRect r = FitScreen(c.outW, c.outH);
    EXPECT_EQ(r.x, c.expected.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.h, c.expected.h);
  }
}

TEST(View, PointerMapsToTheBackBufferPixelUnderIt) {
  struct Case {
    const char* name;
    int winW, winH, outW, outH, wx, wy, sx, sy;
  } cases[] = {
      {"x1 corner", 320, 240, 320, 240, 0, 0, 0, 0},
      {"x1 far corner", 320, 240, 320, 240, 319, 239, 319, 239},
      {"x1 outside clamps", 320, 240, 320, 240, -5, 300, 0, 239},
      {"x2 pixel pair", 640, 480, 640, 480, 1, 1, 0, 0},
      {"x2 next pixel", 640, 480, 640, 480, 2, 3, 1, 1},
      {"x2 far corner", 640, 480, 640, 480, 639, 479, 319, 239},
      {"full screen left bar", 1920, 1080, 1920, 1080, 100, 500, 0, 111},
      {"full screen picture edge", 1920, 1080, 1920, 1080, 240, 0, 0, 0},
      {"full screen centre", 1920, 1080, 1920, 1080, 960, 540, 160, 120},
      {"full screen far corner", 1920, 1080, 1920, 1080, 1679, 1079, 319, 239},
      {"full screen right bar", 1920, 1080, 1920, 1080, 1900, 10, 319, 2},
      {"high density window", 640, 480, 1280, 960, 320, 240, 160, 120},
  };
  for (const Case& c : cases) {
    int sx = -1, sy = -1;
    WindowToScreen(c.wx, c.wy, c.winW, c.winH, c.outW, c.outH, sx, sy);
    EXPECT_EQ(sx, c.sx) << c.name;
    EXPECT_EQ(sy, c.sy) << c.name;
  }
}

}  // namespace
}  // namespace gh
