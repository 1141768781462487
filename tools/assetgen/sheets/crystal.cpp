// The defended crystal on its stone plinth (shimmering, then shattering) and
// the heroine's companion, a small glowing familiar.
#include <cmath>
#include <vector>

#include "art/palette.h"
#include "art/raster.h"
#include "sheets/sheets.h"

namespace assetgen::sheets {

namespace {

using namespace art;

constexpr int kW = 40, kH = 80;
constexpr double kCx = 21.0;  // the crystal stands on (21, 78)

// ---- the plinth ----

void Plinth(IndexedImage& img, int frame, bool broken) {
  const double top = 63.0, bottom = 77.0, half = 11.0;
  // Front face: stone courses with a carved rune in the middle.
  for (int y = int(top); y <= int(bottom); ++y) {
    const double taper = (y - top) / (bottom - top);
    const double hw = half + taper * 1.5;
    for (int x = int(kCx - hw); x < int(kCx + hw); ++x) {
      const double u = (x + 0.5 - kCx) / hw;
      int tone = u < -0.55 ? 2 : u < 0.35 ? 1 : 0;
      if ((y - int(top)) % 5 == 4) tone = std::max(0, tone - 1);  // mortar between courses
      if (Hash(x, y, 11) % 9 == 0) tone = std::min(3, tone + 1);
      img.set(x, y, C(R::Stone, tone));
    }
  }
  // Top face, an ellipse lit from the upper left.
  ForEllipse(img.width, img.height, kCx, top, half + 0.5, 3.2, [&](int x, int y, double u, double v) {
    img.at(x, y) = u + v < -0.6 ? C(R::Stone, 3) : C(R::Stone, 2);
  });
  // The rune: a small glowing sigil, brighter while the crystal lives.
  const std::uint8_t rune = broken ? C(R::Slate, 2) : C(R::Magic, 2 + (frame % 3 == 0 ? 1 : 0));
  Grid(img, int(kCx) - 3, 68,
       {"..#..",
        ".#.#.",
        "#.#.#",
        ".#.#.",
        "..#.."},
       {{'#', rune}});
  // Moss creeping up the bottom course.
  for (int x = int(kCx - half - 1); x < int(kCx + half + 1); ++x) {
    const int h = int(Hash(x, 0, 19) % 4);
    for (int k = 0; k < h; ++k) img.set(x, int(bottom) - k, C(R::Moss, k == h - 1 ? 3 : 2));
  }
}

// ---- the crystal ----

struct Facet {
  std::vector<Pt> pts;
  int tone;
};

// A tall six-sided crystal with a pointed top and two small ones at its foot,
// seen with three faces turned to us.
std::vector<Facet> CrystalFacets() {
  const double L = 13.5, ML = 18.0, MR = 24.5, Rr = 29.0, tip = 2.0, sh = 13.0, base = 64.0;
  std::vector<Facet> f;
  // The small crystals behind and beside the big one.
  f.push_back({{{8.5, 64}, {7.0, 50}, {10.0, 45}, {12.5, 52}, {13.0, 64}}, 2});
  f.push_back({{{10.0, 45}, {12.5, 52}, {13.0, 64}, {11.5, 64}}, 1});
  f.push_back({{{29.0, 64}, {30.0, 53}, {33.5, 48}, {35.0, 57}, {33.5, 64}}, 1});
  f.push_back({{{29.0, 64}, {30.0, 53}, {33.5, 48}, {31.0, 60}}, 2});
  // The big crystal: faces, then the pyramid on top.
  f.push_back({{{L, sh + 4}, {ML, sh}, {ML, base + 1}, {L, base - 2}}, 3});
  f.push_back({{{ML, sh}, {MR, sh}, {MR, base + 1}, {ML, base + 1}}, 2});
  f.push_back({{{MR, sh}, {Rr, sh + 4}, {Rr, base - 2}, {MR, base + 1}}, 1});
  f.push_back({{{L, sh + 4}, {kCx - 0.5, tip}, {ML, sh}}, 4});
  f.push_back({{{ML, sh}, {kCx - 0.5, tip}, {MR, sh}}, 3});
  f.push_back({{{MR, sh}, {kCx - 0.5, tip}, {Rr, sh + 4}}, 2});
  return f;
}

IndexedImage IntactCrystal(int frame) {
  IndexedImage img(kW, kH);
  for (const Facet& fc : CrystalFacets()) FillPolygon(img, fc.pts, C(R::Crystal, fc.tone));
  // The heart: an icy glow in the middle face, a long lozenge.
  FillPolygon(img, {{21.2, 16}, {23.6, 36}, {21.2, 60}, {18.9, 36}}, C(R::Crystal, 3));
  FillPolygon(img, {{21.2, 21}, {22.7, 36}, {21.2, 54}, {19.8, 36}}, C(R::Magic, 2));
  FillPolygon(img, {{21.2, 27}, {21.9, 36}, {21.2, 46}, {20.6, 36}}, C(R::Magic, 4));
  // Bright edges where the faces meet, lit from the left.
  Line(img, 18, 13, 18, 64, C(R::Crystal, 4));
  Line(img, 14, 17, 20, 3, C(R::Crystal, 4));
  Line(img, 15, 20, 15, 30, C(R::White, 0));
  // A shimmer: a band of light climbing the crystal, one step a frame.
  const double band = 66.0 - frame * 11.0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const std::uint8_t c = img.at(x, y);
      if (c == 0 || RampOf(c) != R::Crystal) continue;
      const double d = (y + (x - 13) * 0.6) - band;
      if (d > -2.5 && d < 2.5) img.at(x, y) = Shift(c, d > -1 && d < 1 ? 2 : 1);
    }
  }
  // Two sparkles that wander from frame to frame.
  const int sp[6][2] = {{15, 24}, {26, 36}, {20, 9}, {24, 52}, {16, 44}, {27, 22}};
  for (int k = 0; k < 2; ++k) {
    const auto& s = sp[(frame + k * 3) % 6];
    img.set(s[0], s[1], C(R::White, 0));
    img.set(s[0] - 1, s[1], C(R::Magic, 3));
    img.set(s[0] + 1, s[1], C(R::Magic, 3));
    img.set(s[0], s[1] - 1, C(R::Magic, 3));
    img.set(s[0], s[1] + 1, C(R::Magic, 3));
  }
  return img;
}

// The crystal broken into shards: each pixel belongs to its nearest seed.
struct Shards {
  std::vector<Pt> seeds;
  std::vector<int> owner;  // per pixel, -1 outside
};

Shards Split(const IndexedImage& crystal) {
  Shards s;
  Rng rng(77);
  for (int k = 0; k < 14; ++k) s.seeds.push_back({rng.Between(9, 33), rng.Between(4, 62)});
  s.owner.assign(std::size_t(kW) * kH, -1);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (crystal.at(x, y) == 0) continue;
      double best = 1e9;
      for (std::size_t k = 0; k < s.seeds.size(); ++k) {
        const double dx = x + 0.5 - s.seeds[k].x, dy = (y + 0.5 - s.seeds[k].y) * 0.6;
        if (dx * dx + dy * dy < best) {
          best = dx * dx + dy * dy;
          s.owner[std::size_t(y) * kW + x] = int(k);
        }
      }
    }
  }
  return s;
}

bool OnCrack(const Shards& s, int x, int y) {
  const int o = s.owner[std::size_t(y) * kW + x];
  if (o < 0) return false;
  const int nx[2] = {x + 1, x}, ny[2] = {y, y + 1};
  for (int k = 0; k < 2; ++k) {
    if (nx[k] >= kW || ny[k] >= kH) continue;
    const int p = s.owner[std::size_t(ny[k]) * kW + nx[k]];
    if (p >= 0 && p != o) return true;
  }
  return false;
}

IndexedImage BreakingCrystal(int f) {
  const IndexedImage whole = IntactCrystal(0);
  const Shards s = Split(whole);
  IndexedImage img(kW, kH);
  if (f <= 1) {
    // Cracks spread, light leaking through them.
    img = whole;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (!OnCrack(s, x, y)) continue;
        const int o = s.owner[std::size_t(y) * kW + x];
        if (f == 0 && (o % 3) != 0) continue;
        img.at(x, y) = f == 0 ? C(R::Crystal, 4) : C(R::White, 0);
      }
    }
    if (f == 1) FillEllipse(img, 21, 36, 2.5, 5.0, C(R::Magic, 4));
    return img;
  }
  // The shards fly apart and fall; the bottom stays on the plinth.
  const double spread[6] = {0, 0, 1.5, 5.0, 8.0, 0};
  const double fall[6] = {0, 0, 0.0, 2.0, 9.0, 0};
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const int o = s.owner[std::size_t(y) * kW + x];
      if (o < 0) continue;
      const Pt seed = s.seeds[o];
      const bool stump = seed.y > 50;
      std::uint8_t c = whole.at(x, y);
      if (f == 5) {
        if (!stump) continue;
        img.set(x, y, Shift(c, -1));
        continue;
      }
      double dx = 0, dy = 0;
      if (!stump) {
        const double ox = seed.x - 21.0, oy = seed.y - 34.0;
        const double n = std::sqrt(ox * ox + oy * oy) + 1.0;
        dx = ox / n * spread[f] * 1.6;
        dy = oy / n * spread[f] + fall[f] * (1.0 - seed.y / 70.0) * 1.4;
      }
      if (OnCrack(s, x, y)) c = C(R::Crystal, 4);
      img.set(int(std::lround(x + dx)), int(std::lround(y + dy)), f == 4 ? Shift(c, -1) : c);
    }
  }
  if (f == 2 || f == 3) {
    // The flash of the heart breaking.
    const double r = f == 2 ? 4.0 : 7.0;
    ForEllipse(kW, kH, 21, 34, r, r, [&](int x, int y, double u, double v) {
      const double d = u * u + v * v;
      if (d < 0.3) img.at(x, y) = C(R::White, 0);
      else if (Bayer4(x, y) < 10) img.at(x, y) = C(R::Magic, 3);
    });
  }
  if (f == 5) {
    // Shards strewn over the plinth's top.
    Rng rng(5);
    for (int k = 0; k < 9; ++k) {
      const int x = rng.Range(11, 31), y = rng.Range(60, 64);
      img.set(x, y, C(R::Crystal, rng.Range(1, 3)));
      img.set(x + 1, y, C(R::Crystal, 2));
      if (k % 3 == 0) img.set(x, y - 1, C(R::Crystal, 4));
    }
  }
  return img;
}

IndexedImage CrystalFrame(bool breaking, int f) {
  IndexedImage img(kW, kH);
  Plinth(img, f, breaking && f >= 2);
  Blit(img, breaking ? BreakingCrystal(f) : IntactCrystal(f), 0, 0);
  Outline(img, C(R::Ink, 0));
  return img;
}

// ---- the companion ----

// A small floating wisp: a glowing round body with two dark eyes, little
// violet wings and a curling tail of light.
IndexedImage Companion(bool outlined) {
  IndexedImage img(24, 24);
  // The tail.
  ThickLine(img, 12, 15, 14, 19, 1.4, C(R::Magic, 2));
  ThickLine(img, 14, 19, 11, 21.5, 0.9, C(R::Magic, 1));
  // Wings.
  FillPolygon(img, {{7.5, 11}, {2.5, 7}, {3.0, 12}, {6.5, 14}}, C(R::Crystal, 3));
  FillPolygon(img, {{16.5, 11}, {21.5, 7}, {21.0, 12}, {17.5, 14}}, C(R::Crystal, 2));
  Line(img, 3, 8, 6, 11, C(R::Crystal, 4));
  // The body, lit from the upper left.
  ForEllipse(24, 24, 12, 12, 5.5, 5.2, [&](int x, int y, double u, double v) {
    const double lit = -u * 0.6 - v * 0.7;
    img.at(x, y) = C(R::Magic, lit > 0.55 ? 4 : lit > 0.0 ? 3 : lit > -0.5 ? 2 : 1);
  });
  // Eyes.
  img.set(10, 12, C(R::Ink, 0));
  img.set(10, 13, C(R::Ink, 0));
  img.set(14, 12, C(R::Ink, 0));
  img.set(14, 13, C(R::Ink, 0));
  img.set(9, 10, C(R::White, 0));
  Outline(img, outlined ? C(R::Amber, 2) : C(R::Night, 0));
  // Motes of light around it.
  if (!outlined) {
    img.set(4, 17, C(R::Magic, 2));
    img.set(19, 4, C(R::Magic, 3));
    img.set(20, 17, C(R::Magic, 1));
  }
  return img;
}

}  // namespace

void DrawCrystalSheet(IndexedImage& sheet) {
  Blit(sheet, Companion(false), 0, 0);
  Blit(sheet, Companion(true), 24, 0);
  for (int f = 0; f < 6; ++f) {
    Blit(sheet, CrystalFrame(false, f), 40 * f, 40);
    Blit(sheet, CrystalFrame(true, f), 40 * f, 120);
  }
}

}  // namespace assetgen::sheets
