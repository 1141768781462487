#include "platform/common/raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace gh {

namespace {

constexpr int W = kScreenWidth;
constexpr int H = kScreenHeight;

int Red(Color c) { return int((c >> 16) & 255); }
int Green(Color c) { return int((c >> 8) & 255); }
int Blue(Color c) { return int(c & 255); }

// Half width of row `dy` of a disc of radius r; -1 outside the disc. The
// r * r + r bound rounds the outline like a circle of radius r + 0.5.
int DiscHalfWidth(int r, int dy) {
  if (dy < -r || dy > r) return -1;
  const long limit = long(r) * r + r - long(dy) * dy;
  int w = int(std::sqrt(double(limit)));
  while (long(w + 1) * (w + 1) <= limit) ++w;
  while (w > 0 && long(w) * w > limit) --w;
  return w;
}

// One pixel of colour (r, g, b) over `d` under the effect, with parameter p.
template <BlendEffect E>
std::uint16_t Combine(std::uint16_t d, int r, int g, int b, int p) {
  if constexpr (E == BlendEffect::Copy) {
    return Pack565(r, g, b);
  } else if constexpr (E == BlendEffect::Alpha) {
    const Rgb o = Unpack565(d);
    return Pack565(o.r + (r - o.r) * p / 255, o.g + (g - o.g) * p / 255, o.b + (b - o.b) * p / 255);
  } else if constexpr (E == BlendEffect::Add) {
    const Rgb o = Unpack565(d);
    return Pack565(std::min(o.r + r * p / 255, 255), std::min(o.g + g * p / 255, 255),
                   std::min(o.b + b * p / 255, 255));
  } else {
    return d;
  }
}

template <BlendEffect E>
void FillWith(std::uint16_t* d, int n, int r, int g, int b, int p) {
  if constexpr (E == BlendEffect::Copy) {
    std::fill_n(d, n, Pack565(r, g, b));
  } else {
    for (int k = 0; k < n; ++k) d[k] = Combine<E>(d[k], r, g, b, p);
  }
}

template <BlendEffect E>
void MaskRow(const std::uint8_t* mask, std::uint16_t* d, int n, int r, int g, int b, int p) {
  for (int k = 0; k < n; ++k)
    if (mask[k]) d[k] = Combine<E>(d[k], r, g, b, p);
}

// Stretches shorter than this are copied pixel by pixel: for the few pixels
// of a ground decal's row a library copy costs more than it saves.
constexpr int kLongStretch = 32;

// One row of a blit: the buffer row's pixel x + i, for i0 <= i < i1, takes
// source column srcX + i, or srcX + w - 1 - i mirrored, of sheet row `row`
// (an offset into the sheet's pixels).
struct BlitRow {
  const Sheet& sheet;
  std::size_t row;
  int x, srcX, w;
  bool transparent, mirrored;

  int Source(int i) const { return mirrored ? srcX + w - 1 - i : srcX + i; }

  // Calls stretch(i, n) for every run of columns i .. i + n - 1 to be drawn:
  // all of them, or under transparency only the runs of non-black pixels.
  template <class Stretch>
  void Stretches(int i0, int i1, Stretch stretch) const {
    if (!transparent) {
      stretch(i0, i1 - i0);
      return;
    }
    const std::uint32_t* px = sheet.px().data() + row;
    const std::uint16_t* run = (mirrored ? sheet.runLeft() : sheet.runRight()).data() + row;
    for (int i = i0; i < i1;) {
      const int sx = Source(i);
      const int n = std::min(int(run[sx]), i1 - i);
      if (px[sx] != 0) stretch(i, n);
      i += n;
    }
  }

  void Copy(std::uint16_t* d, int i0, int i1) const {
    const std::uint16_t* src = sheet.px565().data() + row;
    Stretches(i0, i1, [&](int i, int n) {
      const std::uint16_t* from = src + Source(i);
      std::uint16_t* to = d + x + i;
      if (mirrored) {
        for (int k = 0; k < n; ++k) to[k] = from[-k];
      } else if (n >= kLongStretch) {
        std::copy_n(from, n, to);
      } else {
        for (int k = 0; k < n; ++k) to[k] = from[k];
      }
    });
  }

  template <BlendEffect E>
  void Blend(std::uint16_t* d, int i0, int i1, int p) const {
    const std::uint32_t* src = sheet.px().data() + row;
    const int step = mirrored ? -1 : 1;
    Stretches(i0, i1, [&](int i, int n) {
      const std::uint32_t* from = src + Source(i);
      std::uint16_t* to = d + x + i;
      for (int k = 0; k < n; ++k) {
        const std::uint32_t c = from[k * step];
        to[k] = Combine<E>(to[k], Red(c), Green(c), Blue(c), p);
      }
    });
  }
};

// Each pixel's run of drawn or transparent pixels, counted from where the row
// starts in the `step` direction: `from` and `to` point at that end.
template <int step>
void CountRuns(const std::uint32_t* from, std::uint16_t* to, std::size_t w) {
  std::uint16_t run = 0;
  bool wasDrawn = from[0] != 0;
  for (std::size_t k = 0; k < w; ++k) {
    const bool drawn = from[std::ptrdiff_t(k) * step] != 0;
    run = drawn == wasDrawn ? std::uint16_t(run + 1) : std::uint16_t(1);
    wasDrawn = drawn;
    to[std::ptrdiff_t(k) * step] = run;
  }
}

}  // namespace

void Sheet::Allocate(int width, int height) {
  const std::size_t n = std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0));
  // The pixels, then px565, runRight and runLeft.
  block_ = MakeLargeBlock<std::uint32_t>(n * (sizeof(std::uint32_t) + 3 * sizeof(std::uint16_t)));
  w = width;
  h = height;
}

void PrepareSheet(Sheet& sheet) {
  const std::size_t n = sheet.Count();
  const std::uint32_t* px = sheet.px().data();
  std::uint16_t* px565 = sheet.Table(0);
  for (std::size_t i = 0; i < n; ++i) px565[i] = Pack565(Red(px[i]), Green(px[i]), Blue(px[i]));
  const std::size_t w = std::size_t(std::max(sheet.w, 0));
  for (std::size_t row = 0; row + w <= n && w > 0; row += w) {
    CountRuns<1>(px + row, sheet.Table(2) + row, w);
    CountRuns<-1>(px + row + w - 1, sheet.Table(1) + row + w - 1, w);
  }
}

Raster::Raster() { Clear(); }

void Raster::Clear() { clearPending_ = true; }

void Raster::SetClip(int x1, int y1, int x2, int y2) {
  cx1_ = std::clamp(x1, 0, W);
  cy1_ = std::clamp(y1, 0, H);
  cx2_ = std::clamp(x2, cx1_, W);
  cy2_ = std::clamp(y2, cy1_, H);
}

void Raster::SetBlend(int mode, int param) {
  mode_ = mode;
  param_ = std::clamp(param, 0, 255);
}

BlendEffect Raster::CurrentEffect() const {
  if (mode_ == 1) {
    if (param_ == 0) return BlendEffect::None;
    return param_ == 255 ? BlendEffect::Copy : BlendEffect::Alpha;
  }
  if (mode_ == 2) return param_ == 0 ? BlendEffect::None : BlendEffect::Add;
  return BlendEffect::Copy;
}

void Raster::Plot(int x, int y, int r, int g, int b) {
  if (!Inside(x, y)) return;
  std::uint16_t& d = Row(y)[x];
  switch (CurrentEffect()) {
    case BlendEffect::None: return;
    case BlendEffect::Copy: d = Combine<BlendEffect::Copy>(d, r, g, b, param_); return;
    case BlendEffect::Alpha: d = Combine<BlendEffect::Alpha>(d, r, g, b, param_); return;
    case BlendEffect::Add: d = Combine<BlendEffect::Add>(d, r, g, b, param_); return;
  }
}

void Raster::FillRow(std::uint16_t* d, int n, int r, int g, int b, BlendEffect effect) const {
  switch (effect) {
    case BlendEffect::None: return;
    case BlendEffect::Copy: FillWith<BlendEffect::Copy>(d, n, r, g, b, param_); return;
    case BlendEffect::Alpha: FillWith<BlendEffect::Alpha>(d, n, r, g, b, param_); return;
    case BlendEffect::Add: FillWith<BlendEffect::Add>(d, n, r, g, b, param_); return;
  }
}

void Raster::Span(int x1, int x2, int y, int r, int g, int b) {
  if (y < cy1_ || y >= cy2_) return;
  x1 = std::max(x1, cx1_);
  x2 = std::min(x2, cx2_);
  if (x1 < x2) FillRow(Row(y) + x1, x2 - x1, r, g, b, CurrentEffect());
}

void Raster::Blit(const Sheet& sheet, int x, int y, int srcX, int srcY, int w, int h,
                  bool transparent, bool mirrored) {
  if (sheet.empty() || w <= 0 || h <= 0) return;
  if (x >= cx2_ || y >= cy2_ || x + w <= cx1_ || y + h <= cy1_) return;  // off the screen
  const BlendEffect effect = CurrentEffect();
  if (effect == BlendEffect::None) return;
  const int j0 = std::max({0, cy1_ - y, -srcY});
  const int j1 = std::min({h, cy2_ - y, sheet.h - srcY});
  // Only the columns on screen whose source lies inside the sheet.
  int i0 = std::max(0, cx1_ - x);
  int i1 = std::min(w, cx2_ - x);
  if (mirrored) {
    i0 = std::max(i0, srcX + w - sheet.w);
    i1 = std::min(i1, srcX + w);
  } else {
    i0 = std::max(i0, -srcX);
    i1 = std::min(i1, sheet.w - srcX);
  }
  if (j0 >= j1 || i0 >= i1) return;
  Settle();
  for (int j = j0; j < j1; ++j) {
    const BlitRow row{sheet,       std::size_t(srcY + j) * std::size_t(sheet.w),
                      x,           srcX,
                      w,           transparent,
                      mirrored};
    std::uint16_t* d = Row(y + j);
    switch (effect) {
      case BlendEffect::None: return;
      case BlendEffect::Copy: row.Copy(d, i0, i1); break;
      case BlendEffect::Alpha: row.Blend<BlendEffect::Alpha>(d, i0, i1, param_); break;
      case BlendEffect::Add: row.Blend<BlendEffect::Add>(d, i0, i1, param_); break;
    }
  }
}

void Raster::Box(int x1, int y1, int x2, int y2, Color color, bool filled) {
  if (x2 <= x1 || y2 <= y1) return;
  const int r = Red(color), g = Green(color), b = Blue(color);
  if (filled) {
    const int xa = std::max(x1, cx1_), xb = std::min(x2, cx2_);
    const int ya = std::max(y1, cy1_), yb = std::min(y2, cy2_);
    if (xa >= xb || ya >= yb) return;
    const BlendEffect effect = CurrentEffect();
    if (effect == BlendEffect::None) return;
    // An opaque box over the whole buffer leaves nothing of a clear to do.
    if (effect == BlendEffect::Copy && xa == 0 && ya == 0 && xb == W && yb == H)
      clearPending_ = false;
    Settle();
    for (int y = ya; y < yb; ++y) FillRow(Row(y) + xa, xb - xa, r, g, b, effect);
    return;
  }
  Settle();
  // Each border pixel once, so a blended outline is even all round.
  Span(x1, x2, y1, r, g, b);
  if (y2 - 1 > y1) Span(x1, x2, y2 - 1, r, g, b);
  for (int y = y1 + 1; y < y2 - 1; ++y) {
    Plot(x1, y, r, g, b);
    if (x2 - 1 > x1) Plot(x2 - 1, y, r, g, b);
  }
}

void Raster::ThinLine(int x1, int y1, int x2, int y2, int r, int g, int b) {
  // Bresenham; the end point is not drawn, like the box's far edges.
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  // Lines far outside the screen still end: at most dx + |dy| steps.
  while (x != x2 || y != y2) {
    Plot(x, y, r, g, b);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Raster::Line(int x1, int y1, int x2, int y2, Color color, int thickness) {
  Settle();
  const int r = Red(color), g = Green(color), b = Blue(color);
  if (thickness <= 1) {
    ThinLine(x1, y1, x2, y2, r, g, b);
    return;
  }
  // A thick line is the rectangle of that width along the segment: every
  // pixel whose centre lies inside is drawn once (so additive bars stay even).
  const double dx = x2 - x1, dy = y2 - y1;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len == 0) return;
  const double ux = dx / len, uy = dy / len, half = thickness / 2.0;
  const double cornersX[4] = {x1 - uy * half, x1 + uy * half, x2 - uy * half, x2 + uy * half};
  const double cornersY[4] = {y1 + ux * half, y1 - ux * half, y2 + ux * half, y2 - ux * half};
  const int bx1 = std::max(cx1_, int(std::floor(*std::min_element(cornersX, cornersX + 4))) - 1);
  const int bx2 = std::min(cx2_, int(std::ceil(*std::max_element(cornersX, cornersX + 4))) + 1);
  const int by1 = std::max(cy1_, int(std::floor(*std::min_element(cornersY, cornersY + 4))) - 1);
  const int by2 = std::min(cy2_, int(std::ceil(*std::max_element(cornersY, cornersY + 4))) + 1);
  for (int py = by1; py < by2; ++py) {
    for (int px = bx1; px < bx2; ++px) {
      const double rx = px - x1, ry = py - y1;
      const double along = rx * ux + ry * uy;
      const double across = ry * ux - rx * uy;
      if (along >= 0 && along < len && across >= -half && across < half) Plot(px, py, r, g, b);
    }
  }
}

void Raster::Circle(int cx, int cy, int radius, Color color, bool filled) {
  if (radius < 0) return;
  Settle();
  const int r = Red(color), g = Green(color), b = Blue(color);
  for (int dy = -radius; dy <= radius; ++dy) {
    const int w = DiscHalfWidth(radius, dy);
    if (filled) {
      Span(cx - w, cx + w + 1, cy + dy, r, g, b);
      continue;
    }
    // A ring pixel has a neighbour outside the disc: the row's ends, and the
    // stretch that the row above or the row below does not cover.
    const int inner = std::min(DiscHalfWidth(radius, dy - 1), DiscHalfWidth(radius, dy + 1)) + 1;
    const int m = std::min(w, inner);
    if (m == 0) {
      Span(cx - w, cx + w + 1, cy + dy, r, g, b);
    } else {
      Span(cx - w, cx - m + 1, cy + dy, r, g, b);
      Span(cx + m, cx + w + 1, cy + dy, r, g, b);
    }
  }
}

void Raster::Mask(const std::uint8_t* mask, int w, int h, int x, int y, Color color) {
  const int r = Red(color), g = Green(color), b = Blue(color);
  const int j0 = std::max(0, cy1_ - y), j1 = std::min(h, cy2_ - y);
  const int i0 = std::max(0, cx1_ - x), i1 = std::min(w, cx2_ - x);
  const BlendEffect effect = CurrentEffect();
  if (j0 >= j1 || i0 >= i1 || effect == BlendEffect::None) return;
  Settle();
  for (int j = j0; j < j1; ++j) {
    const std::uint8_t* row = mask + std::size_t(j) * std::size_t(w) + i0;
    std::uint16_t* d = Row(y + j) + x + i0;
    const int n = i1 - i0;
    switch (effect) {
      case BlendEffect::None: return;
      case BlendEffect::Copy: MaskRow<BlendEffect::Copy>(row, d, n, r, g, b, param_); break;
      case BlendEffect::Alpha: MaskRow<BlendEffect::Alpha>(row, d, n, r, g, b, param_); break;
      case BlendEffect::Add: MaskRow<BlendEffect::Add>(row, d, n, r, g, b, param_); break;
    }
  }
}

}  // namespace gh
