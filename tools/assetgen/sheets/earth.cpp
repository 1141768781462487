// Earth and dust shared by the monsters that dig their way up.
#include "sheets/earth.h"

#include <cmath>

#include "art/palette.h"
#include "art/raster.h"

namespace assetgen::sheets {

using namespace art;

// A puff of dust, lit from the top left.
void Puff(IndexedImage& img, double x, double y, double r) {
  ForEllipse(img.width, img.height, x, y, r, r * 0.8, [&](int px, int py, double u, double v) {
    if (img.at(px, py) != 0) return;
    img.at(px, py) = u + v < -0.5 ? C(R::Stone, 3) : u + v < 0.4 ? C(R::Stone, 2) : C(R::Stone, 1);
  });
}

// A mound of earth that swells and bursts. Only the first picture (the
// swelling) is a solid mound: the game lays the others over the monster's
// body while it rises, so they are a hole, a ring of clods and dust, with the
// middle left open.
IndexedImage Mound(int w, int h, int f, double cx, double cy, double size) {
  IndexedImage img(w, h);
  Rng rng(300 + f);
  const std::uint8_t dirt[4] = {C(R::Ground, 2), C(R::Ground, 4), C(R::Wood, 0), C(R::Wood, 1)};
  if (f == 0) {
    const double rx = size * 0.6, ry = size * 0.26;
    ForEllipse(img.width, img.height, cx, cy, rx, ry * 2.0, [&](int x, int y, double u, double v) {
      if (v > 0.0) return;  // the mound's foot is flat on the ground
      const double lit = -u * 0.7 - v * 0.5;
      const double grain = (Hash(x, y, 7) & 7) / 20.0;
      img.at(x, y) = lit + grain > 0.55   ? C(R::Wood, 2)
                     : lit + grain > 0.05 ? C(R::Wood, 1)
                     : lit > -0.4         ? C(R::Wood, 0)
                                          : C(R::Ground, 1);
    });
    const int top = int(cy - ry * 2.0 + 1), x0 = int(cx);
    Line(img, x0 - 2, top + 2, x0, top + 1, C(R::Ink, 1));
    Line(img, x0, top + 1, x0 + 2, top + 2, C(R::Ink, 1));
    Outline(img, C(R::Ink, 0));
    return img;
  }
  // The hole opens from the second picture on, widest at the end.
  const double hr = size * (0.15 + 0.06 * f);
  ForEllipse(img.width, img.height, cx, cy, hr, hr * 0.42, [&](int x, int y, double, double v) {
    img.at(x, y) = v < -0.55 ? C(R::Wood, 1) : C(R::Ink, 1);
  });
  // Clods round the rim: thrown up in the burst (2), falling (3), settled.
  const int clods = 7 + f * 2;
  for (int k = 0; k < clods; ++k) {
    const double a = 2 * M_PI * (k + 0.5) / clods + rng.Between(-0.25, 0.25);
    const double rr = hr + rng.Between(0.8, 2.0) + (f >= 2 ? rng.Between(0.5, 2.5) : 0.0);
    const double lift = f == 2 ? rng.Between(3.0, size * 0.7) : f == 3 ? rng.Between(0.0, size * 0.3)
                                                                     : rng.Between(0.0, 1.0);
    const double x = cx + std::cos(a) * rr;
    const double y = cy + std::sin(a) * rr * 0.42 - lift;
    const double r = rng.Between(0.7, 1.4) * size / 14.0 + 0.3;
    FillEllipse(img, x, y, r, r * 0.85, dirt[rng.Range(0, 3)]);
    img.set(int(x - r * 0.4), int(y - r * 0.4), C(R::Wood, 2));
  }
  // Dust rising in puffs at the sides, leaving the middle open.
  const int puffs = f == 2 ? 4 : f == 1 ? 2 : 3;
  for (int k = 0; k < puffs; ++k) {
    const double side = (k % 2 == 0 ? -1.0 : 1.0);
    const double x = cx + side * (hr + 1.5 + rng.Between(0.0, 2.0));
    const double y = cy - 1.0 - rng.Between(0.0, size * 0.3) - (f >= 3 ? 2.0 : 0.0);
    Puff(img, x, y, (f == 2 ? 2.2 : 1.7) * size / 14.0 + 0.4);
  }
  Outline(img, C(R::Ink, 0));
  return img;
}

}  // namespace assetgen::sheets
