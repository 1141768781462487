#include "platform/common/raster.h"

#include <algorithm>
#include <cmath>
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

}  // namespace

Raster::Raster() { Clear(); }

void Raster::Clear() { buf_.fill(0); }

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

void Raster::Plot(int x, int y, int r, int g, int b) {
  if (!Inside(x, y)) return;
  std::uint16_t& d = buf_[std::size_t(y) * W + std::size_t(x)];
  if (mode_ == 1 || mode_ == 2) {
    const Rgb o = Unpack565(d);
    const int p = param_;
    if (mode_ == 1) {
      r = o.r + (r - o.r) * p / 255;
      g = o.g + (g - o.g) * p / 255;
      b = o.b + (b - o.b) * p / 255;
    } else {
      r = std::min(o.r + r * p / 255, 255);
      g = std::min(o.g + g * p / 255, 255);
      b = std::min(o.b + b * p / 255, 255);
    }
  }
  d = Pack565(r, g, b);
}

void Raster::Span(int x1, int x2, int y, int r, int g, int b) {
  if (y < cy1_ || y >= cy2_) return;
  x1 = std::max(x1, cx1_);
  x2 = std::min(x2, cx2_);
  for (int x = x1; x < x2; ++x) Plot(x, y, r, g, b);
}

void Raster::Blit(const Sheet& sheet, int x, int y, int srcX, int srcY, int w, int h,
                  bool transparent, bool mirrored) {
  if (sheet.px.empty() || w <= 0 || h <= 0) return;
  const int j0 = std::max({0, cy1_ - y, -srcY});
  const int j1 = std::min({h, cy2_ - y, sheet.h - srcY});
  const int i0 = std::max(0, cx1_ - x);
  const int i1 = std::min(w, cx2_ - x);
  for (int j = j0; j < j1; ++j) {
    const std::uint32_t* row = sheet.px.data() + std::size_t(srcY + j) * std::size_t(sheet.w);
    for (int i = i0; i < i1; ++i) {
      const int sx = mirrored ? srcX + w - 1 - i : srcX + i;
      if (sx < 0 || sx >= sheet.w) continue;
      const std::uint32_t c = row[sx];
      if (transparent && c == 0) continue;
      Plot(x + i, y + j, Red(c), Green(c), Blue(c));
    }
  }
}

void Raster::Box(int x1, int y1, int x2, int y2, Color color, bool filled) {
  if (x2 <= x1 || y2 <= y1) return;
  const int r = Red(color), g = Green(color), b = Blue(color);
  if (filled) {
    for (int y = std::max(y1, cy1_); y < std::min(y2, cy2_); ++y) Span(x1, x2, y, r, g, b);
    return;
  }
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
  for (int j = j0; j < j1; ++j) {
    const std::uint8_t* row = mask + std::size_t(j) * std::size_t(w);
    for (int i = i0; i < i1; ++i)
      if (row[i]) Plot(x + i, y + j, r, g, b);
  }
}

}  // namespace gh
