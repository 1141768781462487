#include "platform/common/frame_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/platform.h"

namespace gh {

namespace {

// 5 and 6 bits widened to the nearest 8-bit level below, so full is 255
// (as SDL widens them when it magnifies).
int Widen5(int v) { return v * 255 / 31; }
int Widen6(int v) { return v * 255 / 63; }

// a + (b - a) x weight / 256 in every byte at once, rounded to the nearest
// level, as a graphics card's linear filter does (across first, then down).
// Two bytes go through each multiplication, 16 bits apart, which their sum
// never outgrows.
std::uint32_t MixPixels(std::uint32_t a, std::uint32_t b, int weight) {
  constexpr std::uint32_t kLanes = 0x00FF00FFu, kHalf = 0x00800080u;
  const std::uint32_t w = std::uint32_t(weight), keep = 256 - w;
  const std::uint32_t even = (((a & kLanes) * keep + (b & kLanes) * w + kHalf) >> 8) & kLanes;
  const std::uint32_t odd =
      ((((a >> 8) & kLanes) * keep + ((b >> 8) & kLanes) * w + kHalf) >> 8) & kLanes;
  return even | odd << 8;
}

std::uint32_t* RowAt(std::uint8_t* target, int pitch, int y) {
  return reinterpret_cast<std::uint32_t*>(target + std::ptrdiff_t(y) * pitch);
}

// The map of a fitted picture `size` pixels long over `frameSize` frame
// pixels first drawn sharp at `factor` times: output pixel x samples the
// sharp picture at its centre, between the two sharp pixels either side, in
// 1/256 steps. Only where those two come from different frame pixels does
// anything mix.
std::vector<ScaleStep> FitSteps(int frameSize, int size, int factor) {
  std::vector<ScaleStep> steps(std::size_t(std::max(size, 0)));
  if (size <= 0 || factor < 1) return steps;
  const long sharp = long(frameSize) * factor;
  for (int x = 0; x < size; ++x) {
    // In 1/256 sharp pixels, from the first sharp pixel's centre.
    const long at = std::max(0L, ((2L * x + 1) * sharp * 128) / size - 128);
    const long left = at >> 8;
    ScaleStep& s = steps[std::size_t(x)];
    s.from = int(left / factor);
    if ((left + 1) % factor == 0 && left + 1 < sharp) s.weight = int(at & 255);
  }
  return steps;
}

}  // namespace

void FrameScaler::Configure(const ViewRect& view, int outW, int outH, PixelLayout layout) {
  view_ = view;
  outW_ = outW;
  outH_ = outH;
  for (std::size_t p = 0; p < widen_.size(); ++p) {
    widen_[p] = std::uint32_t(Widen5(int(p >> 11))) << layout.redShift |
                std::uint32_t(Widen6(int(p >> 5) & 63)) << layout.greenShift |
                std::uint32_t(Widen5(int(p & 31))) << layout.blueShift;
  }
  const int k = view.w / kScreenWidth;
  factor_ = k >= 1 && view.w == k * kScreenWidth && view.h == k * kScreenHeight ? k : 0;
  columns_.clear();
  rows_.clear();
  if (factor_ == 0) {
    // One sharp step both ways, so every game pixel keeps its square.
    const int sharp = SharpStepFactor(view);
    columns_ = FitSteps(kScreenWidth, view.w, sharp);
    rows_ = FitSteps(kScreenHeight, view.h, sharp);
    upper_.assign(std::size_t(view.w), 0);
    lower_.assign(std::size_t(view.w), 0);
  }
  barsDrawn_ = false;
}

void FrameScaler::Scale(const std::uint16_t* frame, void* target, int pitch) {
  auto* out = static_cast<std::uint8_t*>(target);
  if (!barsDrawn_) {
    DrawBars(out, pitch);
    barsDrawn_ = true;
  }
  if (view_.w <= 0 || view_.h <= 0) return;
  if (factor_ > 0)
    ScaleWholeNumber(frame, out, pitch);
  else
    ScaleFitted(frame, out, pitch);
}

void FrameScaler::DrawBars(std::uint8_t* target, int pitch) const {
  for (int y = 0; y < outH_; ++y) {
    std::uint32_t* row = RowAt(target, pitch, y);
    if (y < view_.y || y >= view_.y + view_.h) {
      std::fill(row, row + outW_, 0u);
      continue;
    }
    std::fill(row, row + std::max(view_.x, 0), 0u);
    std::fill(row + std::min(view_.x + view_.w, outW_), row + outW_, 0u);
  }
}

void FrameScaler::ScaleWholeNumber(const std::uint16_t* frame, std::uint8_t* target,
                                   int pitch) const {
  const int k = factor_;
  const std::size_t rowBytes = std::size_t(view_.w) * sizeof(std::uint32_t);
  for (int sy = 0; sy < kScreenHeight; ++sy) {
    const std::uint16_t* src = frame + std::size_t(sy) * kScreenWidth;
    const int y = view_.y + sy * k;
    std::uint32_t* first = RowAt(target, pitch, y) + view_.x;
    if (k == 1) {
      for (int sx = 0; sx < kScreenWidth; ++sx) first[sx] = Pixel(src[sx]);
      continue;
    }
    if (k == 2) {
      // The window's usual size, in a loop the compiler can unroll.
      for (int sx = 0; sx < kScreenWidth; ++sx) first[2 * sx] = first[2 * sx + 1] = Pixel(src[sx]);
    } else {
      std::uint32_t* d = first;
      for (int sx = 0; sx < kScreenWidth; ++sx) {
        const std::uint32_t p = Pixel(src[sx]);
        for (int i = 0; i < k; ++i) *d++ = p;
      }
    }
    for (int i = 1; i < k; ++i) std::memcpy(RowAt(target, pitch, y + i) + view_.x, first, rowBytes);
  }
}

// The frame row is widened once, then looked up for every output column.
void FrameScaler::FitRow(const std::uint16_t* frameRow, std::uint32_t* out) {
  for (int x = 0; x < kScreenWidth; ++x) widened_[std::size_t(x)] = Pixel(frameRow[x]);
  const std::uint32_t* in = widened_.data();
  for (int x = 0; x < view_.w; ++x) {
    const ScaleStep s = columns_[std::size_t(x)];
    out[x] = s.weight == 0 ? in[s.from] : MixPixels(in[s.from], in[s.from + 1], s.weight);
  }
}

// Each frame row is widened across once, into one of two lines kept while
// the output rows that need it are written: a row that is one frame row is a
// copy of its line, a row between two frame rows mixes their lines.
void FrameScaler::ScaleFitted(const std::uint16_t* frame, std::uint8_t* target, int pitch) {
  const std::size_t rowBytes = std::size_t(view_.w) * sizeof(std::uint32_t);
  int upperRow = -1, lowerRow = -1;  // the frame rows in upper_ and lower_
  const auto line = [&](int frameRow) -> const std::uint32_t* {
    if (frameRow == upperRow) return upper_.data();
    if (frameRow == lowerRow) return lower_.data();
    // Rows go down, so the line further up is the one no longer needed.
    const bool intoUpper = upperRow < lowerRow;
    std::vector<std::uint32_t>& into = intoUpper ? upper_ : lower_;
    FitRow(frame + std::size_t(frameRow) * kScreenWidth, into.data());
    (intoUpper ? upperRow : lowerRow) = frameRow;
    return into.data();
  };
  for (int y = 0; y < view_.h; ++y) {
    const ScaleStep& s = rows_[std::size_t(y)];
    std::uint32_t* out = RowAt(target, pitch, view_.y + y) + view_.x;
    const std::uint32_t* top = line(s.from);
    if (s.weight == 0) {
      std::memcpy(out, top, rowBytes);
      continue;
    }
    const std::uint32_t* bottom = line(s.from + 1);
    for (int x = 0; x < view_.w; ++x)
      out[x] = top[x] == bottom[x] ? top[x] : MixPixels(top[x], bottom[x], s.weight);
  }
}

}  // namespace gh
