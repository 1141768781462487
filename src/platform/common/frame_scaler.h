// The 320 x 240 RGB565 frame magnified and widened to 32-bit pixels in one
// pass, straight into a window's pixels: no copy of the frame in between.
// A whole-number magnification repeats each pixel and then each finished
// row. A fitted picture looks as if drawn sharp at the next whole multiple and
// then smoothed once down to its size; every output column and row is looked
// up in a map made when the size changes (which frame pixel it starts from,
// and how much of the next one it takes).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/common/letterbox.h"

namespace gh {

// Where the three 8-bit channels sit in a 32-bit pixel of the target.
struct PixelLayout {
  int redShift = 16, greenShift = 8, blueShift = 0;
};

// One output column (or row) of a fitted picture: it is frame pixel `from`
// mixed with `weight` / 256 of the pixel after it.
struct ScaleStep {
  int from = 0;
  int weight = 0;
};

class FrameScaler {
 public:
  // The picture fills `view` in a target of outW x outH pixels; the rest of
  // the target is black.
  void Configure(const ViewRect& view, int outW, int outH, PixelLayout layout);
  // Writes the picture into the target (32-bit pixels, `pitch` bytes a row).
  // The black bars are written on the first call after Configure only: the
  // target is expected to keep its pixels between frames.
  void Scale(const std::uint16_t* frame, void* target, int pitch);
  void ForgetBars() { barsDrawn_ = false; }

  const ViewRect& view() const { return view_; }
  bool wholeNumber() const { return factor_ > 0; }

 private:
  std::uint32_t Pixel(std::uint16_t p) const { return widen_[p]; }
  void ScaleWholeNumber(const std::uint16_t* frame, std::uint8_t* target, int pitch) const;
  void ScaleFitted(const std::uint16_t* frame, std::uint8_t* target, int pitch);
  void FitRow(const std::uint16_t* frameRow, std::uint32_t* out);
  void DrawBars(std::uint8_t* target, int pitch) const;

  ViewRect view_;
  int outW_ = 0, outH_ = 0;
  int factor_ = 0;  // the whole-number magnification, or 0 for a fitted picture
  // Every RGB565 value widened into the target's layout: one look-up a pixel.
  std::vector<std::uint32_t> widen_ = std::vector<std::uint32_t>(65536, 0);
  std::vector<ScaleStep> columns_, rows_;
  std::vector<std::uint32_t> upper_, lower_;  // two frame rows, widened and fitted across
  std::array<std::uint32_t, kScreenWidth> widened_{};
  bool barsDrawn_ = false;
};

}  // namespace gh
