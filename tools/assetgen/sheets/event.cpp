// The failure illustrations. The game lays a 256 x 280 picture at screen
// (32, 0) and over it a full-screen frame whose black middle lets the
// picture show; it cycles three pairs. The picture: the heroine fallen on
// the moss under a darkening sky, her staff's last light flickering; the
// frame: dark thorns and grass closing in from the edges.
#include <cmath>

#include "art/palette.h"
#include "art/raster.h"
#include "sheets/figures.h"
#include "sheets/sheets.h"

namespace assetgen::sheets {

namespace {

using namespace art;

constexpr int kBackW = 256, kBackH = 280;

// Variants: 0 the fallen heroine at dusk (the one the game shows), 1 the
// same under a blood-red sky, 2 the shattered crystal.
IndexedImage Back(int f, int variant) {
  IndexedImage img(kBackW, kBackH);
  const bool red = variant == 1;
  // A sky darkening from the top; the last glow low down.
  for (int y = 0; y < kBackH; ++y) {
    for (int x = 0; x < kBackW; ++x) {
      const double t = y + (Bayer4(x, y) - 7.5) * 0.8;
      std::uint8_t c = t < 110 ? C(R::Ink, 0) : t < 140 ? C(R::Night, 0) : t < 158 ? C(R::Night, 1)
                                                                           : red ? C(R::Red, 0)
                                                                                 : C(R::Sky, 0);
      img.at(x, y) = c;
    }
  }
  // Heavy clouds rolling in (their shapes move a little between pictures).
  for (int k = 0; k < 6; ++k) {
    const double cx = 20 + k * 46 + f * 3, cy = 132 + (k % 3) * 8;
    ForEllipse(kBackW, kBackH, cx, cy, 34, 6, [&](int x, int y, double, double v) {
      img.at(x, y) = v < -0.3 ? C(R::Night, 2) : C(R::Night, 1);
    });
  }
  // Far hills.
  for (int x = 0; x < kBackW; ++x) {
    const int top = int(172 - 14 * Noise(x, 0, 50, 31));
    for (int y = top; y < kBackH; ++y) img.at(x, y) = C(R::Night, 1);
  }
  // The moss where she fell.
  for (int x = 0; x < kBackW; ++x) {
    const int top = int(190 - 6 * Noise(x, 0, 40, 32));
    for (int y = top; y < kBackH; ++y) {
      const double n = Noise(x, y, 7, 33);
      img.at(x, y) = n > 0.7 ? C(R::Moss, 0) : n > 0.35 ? C(R::Ground, 1) : C(R::Ground, 0);
    }
  }
  if (variant == 2) {
    // The crystal's stump on its plinth, its pieces strewn on the moss.
    FillRect(img, 104, 168, 48, 40, C(R::Stone, 1));
    FillRect(img, 104, 168, 48, 3, C(R::Stone, 3));
    FillRect(img, 104, 168, 6, 40, C(R::Stone, 2));
    FillPolygon(img, {{112, 168}, {118, 140}, {126, 152}, {132, 130}, {140, 150}, {146, 168}},
                C(R::Crystal, 1));
    FillPolygon(img, {{118, 140}, {126, 152}, {126, 168}, {112, 168}}, C(R::Crystal, 2));
    Rng rng(4);
    for (int k = 0; k < 20; ++k) {
      const double x = rng.Between(70, 190), y = rng.Between(200, 236);
      FillPolygon(img, {{x, y}, {x + 3, y - 4}, {x + 5, y + 1}}, C(R::Crystal, rng.Range(1, 3)));
    }
    Outline(img, C(R::Ink, 0));
  } else {
    // Her, fallen, three times her size in battle.
    constexpr double kHerX = 128, kHerY = 200;
    const IndexedImage her = FallenHeroine(kBackW, kBackH, kHerX, kHerY, 3.0);
    Blit(img, her, 0, 0);
    // The orb by her outflung hand: its last light flickers.
    const double ox = kHerX - 14.0 * 3, oy = kHerY - (1.3 * 0.866 - 6.9 * 0.5) * 3;
    const int glow = f == 1 ? 3 : f == 0 ? 2 : 1;
    FillEllipse(img, ox, oy, 4, 4, C(R::Magic, glow));
    img.set(int(ox) - 1, int(oy) - 1, C(R::Magic, glow + 1));
    if (f == 1) {
      const int sp[][2] = {{-8, -6}, {7, -9}, {-2, -12}, {10, 2}};
      for (const auto& s : sp) img.set(int(ox) + s[0], int(oy) + s[1], C(R::Magic, 3));
    }
  }
  // Gloom falling: dark motes drifting down, a little lower each picture.
  Rng rng(40 + variant);
  for (int k = 0; k < 40; ++k) {
    const int x = rng.Range(0, kBackW - 1);
    const int y = (rng.Range(0, 230) + f * 5) % 236;
    if (img.at(x, y) == C(R::Ink, 0) || RampOf(img.at(x, y)) == R::Night)
      img.set(x, y, red ? C(R::Red, 1) : C(R::Night, 3));
  }
  return img;
}

// The frame: thorny brambles up both sides, grass across the bottom, all
// dark, with the middle left open (black) for the picture.
IndexedImage Front(int f, int variant) {
  IndexedImage img(320, 240);
  const std::uint8_t dark = C(R::Ink, 0), mid = C(R::Ink, 1), edge = variant == 1 ? C(R::Red, 0) : C(R::Night, 1);
  // Side columns: solid darkness at the very edge, thinning inward.
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      const int d = std::min(x, 319 - x);
      const double wobble = 6 * Noise(y + f * 2, x < 160 ? 0 : 50, 18, 60);
      if (d < 24 + wobble) img.at(x, y) = d < 16 ? dark : mid;
    }
  }
  // Brambles reaching in from the sides, swaying a pixel between pictures.
  Rng rng(61);
  for (int k = 0; k < 14; ++k) {
    const bool left = k % 2 == 0;
    const double y0 = 10 + k * 16 + rng.Between(-4, 4);
    const double reach = rng.Between(18, 44);
    const double sway = (f == 1 ? 1.0 : f == 2 ? -1.0 : 0.0);
    const double x0 = left ? 20 : 300, x1 = left ? 20 + reach : 300 - reach;
    const double y1 = y0 + rng.Between(-14, 14) + sway;
    ThickLine(img, x0, y0, x1, y1, 1.2, mid);
    // Thorns along it.
    for (int t = 1; t < 5; ++t) {
      const double px = x0 + (x1 - x0) * t / 5.0, py = y0 + (y1 - y0) * t / 5.0;
      img.set(int(px), int(py) - 2, dark);
      img.set(int(px) + (left ? 1 : -1), int(py) + 2, dark);
    }
  }
  // Grass along the bottom.
  for (int x = 0; x < 320; ++x) {
    const int h = 8 + int(Hash(x, 3, 62) % 14) + (x < 40 || x > 280 ? 10 : 0);
    const int lean = int(Hash(x, 4, 62) % 5) - 2 + (f == 1 ? 1 : 0);
    Line(img, x, 239, x + lean, 239 - h, x % 3 ? mid : dark);
  }
  // A faint edge light on the inner side of the dark.
  for (int y = 0; y < 240; ++y) {
    for (int x = 1; x < 319; ++x) {
      if (img.at(x, y) != 0) continue;
      if (img.at(x - 1, y) == mid || img.at(x + 1, y) == mid) {
        if ((y + f) % 3 == 0) img.at(x, y) = edge;
      }
    }
  }
  return img;
}

}  // namespace

void DrawEventSheet(IndexedImage& sheet, int variant) {
  for (int f = 0; f < 3; ++f) {
    Blit(sheet, Front(f, variant), 320 * f, 0);
    Blit(sheet, Back(f, variant), 256 * f, 280);
  }
}

}  // namespace assetgen::sheets
