// The frame magnified into a window's pixels, against a plain reference: a
// whole-number picture repeats every frame pixel k x k times; a fitted one
// is the picture drawn sharp at the next whole multiple, then sampled once
// between sharp pixels at each output pixel's centre. Everything outside the
// picture is black, and nothing past a row's pixels is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/common/frame_scaler.h"
#include "platform/common/letterbox.h"

namespace gh {
namespace {

constexpr std::uint32_t kUntouched = 0xDEADBEEF;

struct Picture {
  int w, h, pitch;  // pitch in pixels, wider than w so row ends show a stray write
  std::vector<std::uint32_t> px;
  std::uint32_t at(int x, int y) const {
    return px[std::size_t(y) * std::size_t(pitch) + std::size_t(x)];
  }
};

std::vector<std::uint16_t> NoisyFrame(unsigned seed) {
  std::vector<std::uint16_t> frame(kScreenWidth * kScreenHeight);
  std::mt19937 rng(seed);
  for (std::uint16_t& p : frame) p = std::uint16_t(rng());
  // Full white and full black too, where widening shows most.
  frame[0] = 0xFFFF;
  frame[1] = 0;
  return frame;
}

// Each channel scaled to 0..255 and rounded down.
Rgb FramePixel(const std::vector<std::uint16_t>& frame, int x, int y) {
  const int p = frame[std::size_t(y) * kScreenWidth + std::size_t(x)];
  return {(p >> 11) * 255 / 31, ((p >> 5) & 63) * 255 / 63, (p & 31) * 255 / 31};
}

std::uint32_t Packed(Rgb c, const PixelLayout& l) {
  return std::uint32_t(c.r) << l.redShift | std::uint32_t(c.g) << l.greenShift |
         std::uint32_t(c.b) << l.blueShift;
}

Picture Scaled(const std::vector<std::uint16_t>& frame, int mode, int outW, int outH,
               const PixelLayout& layout) {
  Picture p{outW, outH, outW + 3, {}};
  p.px.assign(std::size_t(p.pitch) * std::size_t(outH), kUntouched);
  FrameScaler scaler;
  scaler.Configure(ScreenRect(mode, outW, outH), outW, outH, layout);
  scaler.Scale(frame.data(), p.px.data(), p.pitch * 4);
  return p;
}

// The sharp picture, f times the frame, then one sample between the two
// nearest sharp pixels each way at the output pixel's centre (in 1/256 steps,
// across first, then down, each rounded to the nearest level).
Rgb SmoothReference(const std::vector<std::uint16_t>& frame, const ViewRect& v, int x, int y) {
  const int f = SharpStepFactor(v);
  const auto between = [](int outPixel, int outSize, int sharpSize, int& left, int& right) {
    const double at = std::max(0.0, (outPixel + 0.5) * sharpSize / outSize - 0.5);
    left = int(at);
    right = std::min(left + 1, sharpSize - 1);
    return int((at - left) * 256);
  };
  int x0, x1, y0, y1;
  const int wx = between(x, v.w, kScreenWidth * f, x0, x1);
  const int wy = between(y, v.h, kScreenHeight * f, y0, y1);
  const auto sharp = [&](int sx, int sy) { return FramePixel(frame, sx / f, sy / f); };
  const auto mix = [](int a, int b, int w) { return a + (((b - a) * w + 128) >> 8); };
  const auto across = [&](int sy) {
    const Rgb a = sharp(x0, sy), b = sharp(x1, sy);
    return Rgb{mix(a.r, b.r, wx), mix(a.g, b.g, wx), mix(a.b, b.b, wx)};
  };
  const Rgb top = across(y0), bottom = across(y1);
  return {mix(top.r, bottom.r, wy), mix(top.g, bottom.g, wy), mix(top.b, bottom.b, wy)};
}

struct Case {
  const char* name;
  int mode, outW, outH;
  PixelLayout layout;
};

const Case kCases[] = {
    {"x1 window", kScaleInteger, 320, 240, {}},
    {"x2 window", kScaleInteger, 640, 480, {}},
    {"x2 window, blue first", kScaleInteger, 640, 480, {0, 8, 16}},
    {"1080p whole-number x4 with bars", kScaleInteger, 1920, 1080, {}},
    {"1080p fitted", kScaleFit, 1920, 1080, {}},
    {"1080p fitted, blue first", kScaleFit, 1920, 1080, {0, 8, 16}},
    {"768p fitted", kScaleFit, 1366, 768, {}},
    {"fitted to a whole multiple is sharp", kScaleFit, 1280, 1024, {}},
    {"fitted smaller than the frame", kScaleFit, 300, 200, {}},
    // 641 wide is a x3 sharp step across, which the rows must share.
    {"fitted one pixel past x2", kScaleFit, 641, 1000, {}},
};

TEST(FrameScaler, MatchesTheReferenceEverywhere) {
  const std::vector<std::uint16_t> frame = NoisyFrame(3);
  for (const Case& c : kCases) {
    const Picture p = Scaled(frame, c.mode, c.outW, c.outH, c.layout);
    const ViewRect v = ScreenRect(c.mode, c.outW, c.outH);
    const bool whole = v.w % kScreenWidth == 0 && v.w / kScreenWidth * kScreenHeight == v.h;
    int wrong = 0;
    for (int y = 0; y < c.outH && wrong < 5; ++y)
      for (int x = 0; x < p.pitch && wrong < 5; ++x) {
        std::uint32_t expected = kUntouched;
        if (x < c.outW) {
          const bool inside = x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
          const int k = v.w / kScreenWidth;
          expected = !inside ? 0
                     : whole ? Packed(FramePixel(frame, (x - v.x) / k, (y - v.y) / k), c.layout)
                             : Packed(SmoothReference(frame, v, x - v.x, y - v.y), c.layout);
        }
        if (p.at(x, y) != expected) {
          ++wrong;
          ADD_FAILURE() << c.name << ": pixel (" << x << ", " << y << ") is " << std::hex
                        << p.at(x, y) << ", not " << expected;
        }
      }
  }
}

TEST(FrameScaler, WidensFullChannelsToFull) {
  const std::vector<std::uint16_t> frame = NoisyFrame(1);
  const Picture p = Scaled(frame, kScaleInteger, 320, 240, PixelLayout{});
  EXPECT_EQ(p.at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(p.at(1, 0), 0u);
}

// The target keeps its pixels from frame to frame, so the bars are written
// once; after ForgetBars (a new surface, an uncovered window) they are again.
TEST(FrameScaler, WritesTheBarsOnceUntilToldTheyAreGone) {
  const std::vector<std::uint16_t> frame = NoisyFrame(2);
  std::vector<std::uint32_t> target(1920 * 1080, kUntouched);
  FrameScaler scaler;
  scaler.Configure(FitScreen(1920, 1080), 1920, 1080, PixelLayout{});
  scaler.Scale(frame.data(), target.data(), 1920 * 4);
  EXPECT_EQ(target[0], 0u);
  target[0] = kUntouched;
  scaler.Scale(frame.data(), target.data(), 1920 * 4);
  EXPECT_EQ(target[0], kUntouched);
  scaler.ForgetBars();
  scaler.Scale(frame.data(), target.data(), 1920 * 4);
  EXPECT_EQ(target[0], 0u);
}

}  // namespace
}  // namespace gh
