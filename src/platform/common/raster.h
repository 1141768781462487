// The 320 x 240 RGB565 back buffer and everything that draws into it: sheets,
// boxes, lines, circles and text masks, with the clip rectangle and the blend
// mode applied to every pixel. Blending works on 8-bit channels (565 widened,
// blended, packed again), so results do not depend on the backend.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/large_block.h"
#include "platform/platform.h"

namespace gh {

// A decoded sheet: 0x00RRGGBB a pixel, row by row. Pure black is the
// transparent colour. PrepareSheet adds the same pixels in the back buffer's
// format and, for every pixel, how long the stretch of drawn (or of
// transparent) pixels it belongs to runs on to the right and to the left, so
// a blit copies whole stretches and skips the gaps between them. All four
// tables share one large block: the big sheets are megabytes each.
class Sheet {
 public:
  int w = 0;
  int h = 0;

  // Makes room for w x h pixels, all of them black, and no runs yet.
  void Allocate(int width, int height);
  bool empty() const { return block_ == nullptr; }

  std::span<std::uint32_t> px() { return {block_.get(), Count()}; }
  std::span<const std::uint32_t> px() const { return {block_.get(), Count()}; }
  std::span<const std::uint16_t> px565() const { return {Table(0), Count()}; }
  std::span<const std::uint16_t> runRight() const { return {Table(1), Count()}; }
  std::span<const std::uint16_t> runLeft() const { return {Table(2), Count()}; }

 private:
  friend void PrepareSheet(Sheet& sheet);
  std::size_t Count() const { return empty() ? 0 : std::size_t(w) * std::size_t(h); }
  // The k-th table of 16-bit values, after the pixels.
  std::uint16_t* Table(int k) const {
    return reinterpret_cast<std::uint16_t*>(block_.get() + Count()) + std::size_t(k) * Count();
  }

  LargeBlock<std::uint32_t> block_;
};

// Fills px565 and the runs from px (once, when the sheet is loaded).
void PrepareSheet(Sheet& sheet);

// How drawn pixels combine with what lies under them, after the clamp: blends
// that change nothing draw nothing, and an alpha of 255 is a plain copy.
enum class BlendEffect { None, Copy, Alpha, Add };

class Raster {
 public:
  Raster();

  void Clear();
  // x1 <= x < x2, y1 <= y < y2, always kept inside the buffer.
  void SetClip(int x1, int y1, int x2, int y2);
  void SetBlend(int mode, int param);

  void Blit(const Sheet& sheet, int x, int y, int srcX, int srcY, int w, int h, bool transparent,
            bool mirrored);
  void Box(int x1, int y1, int x2, int y2, Color color, bool filled);
  void Line(int x1, int y1, int x2, int y2, Color color, int thickness);
  void Circle(int cx, int cy, int radius, Color color, bool filled);
  // Draws `color` wherever the w x h mask is nonzero, top-left at (x, y).
  void Mask(const std::uint8_t* mask, int w, int h, int x, int y, Color color);

  const std::uint16_t* pixels() const {
    Settle();
    return buf_.data();
  }

 private:
  BlendEffect CurrentEffect() const;

  void Plot(int x, int y, int r, int g, int b);
  void Span(int x1, int x2, int y, int r, int g, int b);  // x1 <= x < x2
  void FillRow(std::uint16_t* d, int n, int r, int g, int b, BlendEffect effect) const;
  void ThinLine(int x1, int y1, int x2, int y2, int r, int g, int b);
  bool Inside(int x, int y) const { return x >= cx1_ && x < cx2_ && y >= cy1_ && y < cy2_; }
  std::uint16_t* Row(int y) { return buf_.data() + std::size_t(y) * kScreenWidth; }
  // A clear is only noted; the first drawing after it (or a read) does it,
  // unless that drawing is an opaque box over the whole buffer.
  void Settle() const {
    if (!clearPending_) return;
    buf_.fill(0);
    clearPending_ = false;
  }

  mutable std::array<std::uint16_t, kScreenWidth * kScreenHeight> buf_{};
  mutable bool clearPending_ = false;
  int cx1_ = 0, cy1_ = 0, cx2_ = kScreenWidth, cy2_ = kScreenHeight;
  int mode_ = 0;
  int param_ = 255;
};

// RGB565 <-> 8-bit channels; widening repeats the top bits so 31 -> 255.
inline std::uint16_t Pack565(int r, int g, int b) {
  return std::uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
inline Rgb Unpack565(std::uint16_t p) {
  const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

}  // namespace gh
