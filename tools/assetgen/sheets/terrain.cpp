// Ground decals scattered over the battle map: a patch of moss, pebbles,
// cracked flagstones and dry grass. They sit on the dark ground (40, 45, 40)
// in tones close to it, in clusters with black (bare ground) around them, so
// they read as texture and never as tiles or noise.
#include <cmath>
#include <vector>

#include "art/palette.h"
#include "art/raster.h"
#include "sheets/sheets.h"

namespace assetgen::sheets {

namespace {

using namespace art;

constexpr int kSize = 80;

// A lumpy patch of moss: overlapping blobs, lit on their upper left, with a
// ragged edge of loose tufts.
IndexedImage Moss() {
  IndexedImage img(kSize, kSize);
  Rng rng(1);
  struct Blob {
    double x, y, rx, ry;
  };
  std::vector<Blob> blobs;
  for (int k = 0; k < 9; ++k)
    blobs.push_back({rng.Between(22, 58), rng.Between(30, 50), rng.Between(6, 12), rng.Between(2.5, 4.5)});
  for (const Blob& b : blobs) {
    ForEllipse(kSize, kSize, b.x, b.y, b.rx, b.ry, [&](int x, int y, double u, double v) {
      const double lit = -u * 0.4 - v * 0.9;
      const std::uint32_t h = Hash(x, y, 3);
      // A ragged rim: the outer ring only partly covered.
      if (u * u + v * v > 0.7 && (h & 3) != 0) return;
      int tone = lit > 0.6 ? 2 : lit > -0.2 ? 1 : 0;
      if ((h & 7) == 0) tone = std::max(0, tone - 1);
      const std::uint8_t c = tone == 2 ? C(R::Moss, 1) : tone == 1 ? C(R::Moss, 0) : C(R::Ground, 1);
      // Lower blobs cover the upper ones.
      img.at(x, y) = c;
    });
  }
  // Loose tufts around the edge.
  for (int k = 0; k < 26; ++k) {
    const double a = rng.Between(0, 2 * M_PI);
    const int x = int(40 + std::cos(a) * rng.Between(18, 30));
    const int y = int(40 + std::sin(a) * rng.Between(12, 20));
    img.set(x, y, C(R::Moss, 0));
    if (k % 3 == 0) img.set(x + 1, y, C(R::Moss, 1));
  }
  // A few brighter sprigs on top.
  for (int k = 0; k < 10; ++k) {
    const Blob& b = blobs[std::size_t(k) % blobs.size()];
    const int x = int(b.x + rng.Between(-b.rx * 0.5, b.rx * 0.3));
    const int y = int(b.y + rng.Between(-b.ry * 0.6, 0.0));
    img.set(x, y, C(R::Moss, 2));
  }
  return img;
}

// Pebbles in a loose spill: each a rounded stone with a highlight and a
// shadow at its foot.
IndexedImage Pebbles() {
  IndexedImage img(kSize, kSize);
  Rng rng(2);
  for (int k = 0; k < 15; ++k) {
    const double x = 40 + rng.Between(-22, 22) * (k < 5 ? 0.4 : 1.0);
    const double y = 40 + rng.Between(-14, 14) * (k < 5 ? 0.4 : 1.0);
    const double r = k < 4 ? rng.Between(2.2, 3.2) : rng.Between(1.0, 2.0);
    const int stone = rng.Range(0, 2);
    // Shadow first, down and to the right.
    FillEllipse(img, x + 0.8, y + 0.9, r, r * 0.7, C(R::Ground, 0));
    ForEllipse(kSize, kSize, x, y, r, r * 0.75, [&](int px, int py, double u, double v) {
      const double lit = -u * 0.6 - v * 0.8;
      const R ramp = stone == 0 ? R::Stone : R::Ground;
      const int base = ramp == R::Stone ? 0 : 3;
      img.at(px, py) = lit > 0.5 ? C(ramp, base + 1) : lit > -0.3 ? C(ramp, base) : C(R::Ground, 1);
    });
    if (r > 1.5) img.set(int(x - r * 0.4), int(y - r * 0.4), C(R::Stone, 2));
  }
  // Grit between them.
  for (int k = 0; k < 18; ++k)
    img.set(int(40 + rng.Between(-26, 26)), int(40 + rng.Between(-17, 17)), C(R::Ground, 3));
  return img;
}

// Old flagstones sunk into the ground, cracked, with moss in the joints.
IndexedImage Flagstones() {
  IndexedImage img(kSize, kSize);
  struct Stone {
    std::vector<Pt> pts;
  };
  const std::vector<Stone> stones = {
      {{{14, 26}, {33, 22}, {36, 38}, {17, 42}}},
      {{{37, 21}, {58, 24}, {57, 39}, {39, 37}}},
      {{{18, 45}, {37, 41}, {40, 58}, {21, 60}}},
      {{{41, 40}, {60, 42}, {62, 57}, {43, 59}}},
      {{{61, 26}, {70, 30}, {68, 40}, {61, 39}}},
  };
  // Dark joints under everything.
  for (const Stone& s : stones) {
    std::vector<Pt> grown;
    Pt c{0, 0};
    for (const Pt& p : s.pts) c = {c.x + p.x / s.pts.size(), c.y + p.y / s.pts.size()};
    for (const Pt& p : s.pts) grown.push_back({c.x + (p.x - c.x) * 1.1, c.y + (p.y - c.y) * 1.12});
    FillPolygon(img, grown, C(R::Ground, 0));
  }
  int n = 0;
  for (const Stone& s : stones) {
    ForPolygon(kSize, kSize, s.pts, [&](int x, int y) {
      const std::uint32_t h = Hash(x, y, 4 + n);
      const int tone = (h % 11 == 0) ? 2 : (h % 5 == 0) ? 0 : 1;
      img.at(x, y) = tone == 2 ? C(R::Ground, 4) : tone == 1 ? C(R::Ground, 3) : C(R::Ground, 2);
    });
    // A lit upper edge.
    for (std::size_t i = 0; i < 2; ++i) {
      const Pt& a = s.pts[i];
      const Pt& b = s.pts[(i + 1) % s.pts.size()];
      if (i == 0 || b.y < a.y + 4)
        Line(img, int(a.x), int(a.y), int(b.x), int(b.y), C(R::Ground, 4));
    }
    ++n;
  }
  // Cracks.
  Line(img, 20, 28, 26, 34, C(R::Ground, 0));
  Line(img, 26, 34, 25, 40, C(R::Ground, 0));
  Line(img, 44, 46, 50, 50, C(R::Ground, 0));
  Line(img, 50, 50, 58, 49, C(R::Ground, 0));
  Line(img, 28, 48, 31, 56, C(R::Ground, 0));
  // Moss in the joints.
  Rng rng(6);
  for (int k = 0; k < 22; ++k) {
    const int x = rng.Range(14, 66), y = rng.Range(20, 60);
    if (img.at(x, y) == C(R::Ground, 0)) {
      img.set(x, y, C(R::Moss, 1));
      img.set(x + 1, y, C(R::Moss, 0));
    }
  }
  return img;
}

// Tufts of dry grass: fans of pale, bent blades.
IndexedImage DryGrass() {
  IndexedImage img(kSize, kSize);
  Rng rng(3);
  const Pt tufts[6] = {{26, 36}, {40, 30}, {52, 40}, {33, 50}, {47, 54}, {60, 31}};
  for (const Pt& t : tufts) {
    FillEllipse(img, t.x, t.y + 0.5, 4.0, 1.6, C(R::Ground, 0));
    const int blades = rng.Range(6, 9);
    for (int b = 0; b < blades; ++b) {
      const double spread = (b - (blades - 1) / 2.0) / blades;
      const double len = rng.Between(4.0, 8.0);
      const double bend = spread * 6.0 + rng.Between(-1.0, 1.0);
      double x = t.x + spread * 4.0, y = t.y;
      const std::uint8_t c = b % 3 == 0 ? C(R::Ground, 4) : b % 3 == 1 ? C(R::Grass, 0) : C(R::Moss, 1);
      for (int k = 0; k < int(len); ++k) {
        img.set(int(x), int(y), k + 2 >= int(len) && c == C(R::Grass, 0) ? C(R::Grass, 1) : c);
        y -= 1.0;
        x += bend / len * (k / len + 0.3);
      }
    }
  }
  return img;
}

}  // namespace

void DrawTerrainSheet(IndexedImage& sheet) {
  Blit(sheet, DryGrass(), 0, 0);
  Blit(sheet, Flagstones(), 80, 0);
  Blit(sheet, Pebbles(), 160, 0);
  Blit(sheet, Moss(), 240, 0);
}

}  // namespace assetgen::sheets
