// Drawing on the pixel grid: the shapes, passes and copies every sheet is
// built from. All shapes sample pixel centres, so a shape drawn at the same
// place always covers the same pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "image.h"

namespace assetgen::art {

struct Pt {
  double x = 0, y = 0;
};

// A small deterministic generator, so that scattered details come out the
// same in every build.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) {
    if (s_ == 0) s_ = 1;
  }
  std::uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  double Unit() { return double(Next() >> 8) / double(1u << 24); }  // [0, 1)
  int Range(int lo, int hi) { return lo + int(Next() % std::uint32_t(hi - lo + 1)); }
  double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  std::uint32_t s_;
};

// A hash of a position, for textures that must not depend on drawing order.
std::uint32_t Hash(int x, int y, std::uint32_t seed);
// The 4 x 4 ordered-dither threshold of a pixel, 0..15.
int Bayer4(int x, int y);
// Smooth value noise in 0..1, with features about `scale` pixels across.
double Noise(double x, double y, double scale, std::uint32_t seed);

// ---- plain shapes (colour index `c`; `c` 0 erases) ----
void FillRect(IndexedImage& img, int x, int y, int w, int h, std::uint8_t c);
void FrameRect(IndexedImage& img, int x, int y, int w, int h, std::uint8_t c);
void FillEllipse(IndexedImage& img, double cx, double cy, double rx, double ry, std::uint8_t c);
void FillPolygon(IndexedImage& img, std::initializer_list<Pt> pts, std::uint8_t c);
void FillPolygon(IndexedImage& img, const std::vector<Pt>& pts, std::uint8_t c);
// A line of round pen `radius` (0.5 gives a one-pixel line).
void ThickLine(IndexedImage& img, double x0, double y0, double x1, double y1, double radius,
               std::uint8_t c);
// A one-pixel line on the grid (Bresenham).
void Line(IndexedImage& img, int x0, int y0, int x1, int y1, std::uint8_t c);

// ---- shapes with a per-pixel paint: f(x, y) returns the index to set, 0 to skip ----
template <class F>
void ForEllipse(int w, int h, double cx, double cy, double rx, double ry, F f) {
  const int x0 = std::max(0, int(std::floor(cx - rx)));
  const int x1 = std::min(w - 1, int(std::ceil(cx + rx)));
  const int y0 = std::max(0, int(std::floor(cy - ry)));
  const int y1 = std::min(h - 1, int(std::ceil(cy + ry)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) f(x, y, u, v);
    }
  }
}

// Even-odd scanline fill; f(x, y) for each covered pixel.
template <class F>
void ForPolygon(int w, int h, const std::vector<Pt>& pts, F f) {
  if (pts.size() < 3) return;
  double ymin = pts[0].y, ymax = pts[0].y;
  for (const Pt& p : pts) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  const int y0 = std::max(0, int(std::floor(ymin)));
  const int y1 = std::min(h - 1, int(std::ceil(ymax)));
  std::vector<double> xs;
  for (int y = y0; y <= y1; ++y) {
    const double sy = y + 0.5;
    xs.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Pt& a = pts[i];
      const Pt& b = pts[(i + 1) % pts.size()];
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
        xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      const int xa = std::max(0, int(std::ceil(xs[i] - 0.5)));
      const int xb = std::min(w - 1, int(std::ceil(xs[i + 1] - 0.5)) - 1);
      for (int x = xa; x <= xb; ++x) f(x, y);
    }
  }
}

// ---- passes over a whole image ----
// Sets every black pixel that touches a drawn one (4-neighbours, or all 8)
// to `ink`: the one-pixel outline around a figure.
void Outline(IndexedImage& img, std::uint8_t ink, bool diagonals = false);
// Replaces each pixel through `map` (index -> index).
void Recolour(IndexedImage& img, const std::uint8_t (&map)[256]);

// ---- copies ----
// Copies the drawn (non-black) pixels of `src` onto `dst` at (dx, dy).
void Blit(IndexedImage& dst, const IndexedImage& src, int dx, int dy);
// Copies a rectangle of `src` (black included) to `dst` at (dx, dy).
void CopyRect(IndexedImage& dst, int dx, int dy, const IndexedImage& src, int sx, int sy, int w,
              int h);
// Copies the cell (sx, sy, w, h) of `img` to (dx, dy), flipped left to right
// about the cell centre and then moved `shift` pixels right (the cell is
// cleared first, and pixels moved out of it are dropped).
void MirrorCell(IndexedImage& img, int sx, int sy, int w, int h, int dx, int dy, int shift);
// Cuts a w x h image out of `img`.
IndexedImage Crop(const IndexedImage& img, int x, int y, int w, int h);

// ---- character grids ----
struct Key {
  char ch;
  std::uint8_t index;
};
// Draws rows of characters at (x, y): each character found in `keys` sets its
// index, every other character (space, '.') is left alone.
void Grid(IndexedImage& img, int x, int y, std::initializer_list<const char*> rows,
          std::initializer_list<Key> keys);
void Grid(IndexedImage& img, int x, int y, const std::vector<const char*>& rows,
          std::initializer_list<Key> keys);

}  // namespace assetgen::art
