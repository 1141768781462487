// The desktop icon: the hold's violet crystal glowing against the dusk, with
// the hold's two towers dark on their crag below it. Each size is drawn on its
// own pixel grid (nothing is scaled), and fills its square.
#include <algorithm>
#include <cmath>

#include "art/palette.h"
#include "art/raster.h"
#include "sheets/icon_parts.h"
#include "sheets/sheets.h"

namespace assetgen::sheets {

using namespace art;

namespace {

bool InsideTile(int x, int y, int size, int radius) {
  const int cx = std::clamp(x, radius, size - 1 - radius);
  const int cy = std::clamp(y, radius, size - 1 - radius);
  const double dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= (radius + 0.3) * (radius + 0.3);
}

}  // namespace

// Night at the top, the last light low down; banded on small icons, where a
// dither would only look like noise, and dithered between bands on large ones.
void DrawSky(IndexedImage& img, int size) {
  static const std::uint8_t kBands[] = {C(R::Night, 0), C(R::Night, 1), C(R::Night, 2),
                                        C(R::Sky, 0),   C(R::Sky, 1),   C(R::Sky, 2),
                                        C(R::Sky, 3),   C(R::Sky, 4)};
  constexpr int kCount = int(sizeof(kBands));
  const double horizon = 0.78 * size;
  for (int y = 0; y < size; ++y) {
    const double t = std::min(1.0, (y + 0.5) / horizon) * (kCount - 1);
    for (int x = 0; x < size; ++x) {
      int band = int(t);
      if (size >= 48 && (t - band) * 16.0 > Bayer4(x, y)) ++band;
      img.at(x, y) = kBands[std::min(band, kCount - 1)];
    }
  }
  if (size < 32) return;
  // A few stars in the dark part of the sky.
  const int stars = size / 12;
  Rng rng(std::uint32_t(size) * 31u + 7u);
  for (int k = 0; k < stars; ++k) {
    const int x = rng.Range(2, size - 3), y = rng.Range(2, int(0.3 * size));
    img.at(x, y) = k % 3 == 0 ? C(R::White, 0) : C(R::Night, 4);
  }
}

// The crag and the towers, one dark shape against the glow; lit windows where
// there is room for them.
void DrawHold(IndexedImage& img, int size) {
  const double s = size;
  IndexedImage hold(size, size);
  const std::uint8_t dark = C(R::Ink, 1);
  FillPolygon(hold, {{0, 0.80 * s}, {0.16 * s, 0.76 * s}, {0.34 * s, 0.79 * s},
                     {0.5 * s, 0.83 * s}, {0.66 * s, 0.79 * s}, {0.84 * s, 0.76 * s},
                     {s, 0.80 * s}, {s, s}, {0, s}},
              dark);
  const int merlon = std::max(1, size / 16);
  for (int side = 0; side < 2; ++side) {
    const int w = std::max(4, int(std::lround(0.2 * s)));
    const int x0 = side == 0 ? std::max(1, int(0.06 * s)) : size - std::max(1, int(0.06 * s)) - w;
    const int top = int(std::lround(0.56 * s));
    FillRect(hold, x0, top, w, size - top, dark);
    // Battlements: merlons with gaps between them.
    for (int x = x0; x < x0 + w; x += 2 * merlon) FillRect(hold, x, top - merlon, merlon, merlon, dark);
    FillRect(hold, x0 + w - merlon, top - merlon, merlon, merlon, dark);
    if (size >= 32) {
      const int win = std::max(1, size / 32);
      FillRect(hold, x0 + w / 2 - win / 2, top + 3 * merlon, win, 2 * win, C(R::Amber, 1));
    }
  }
  Blit(img, hold, 0, 0);
}

// The crystal: a long six-sided stone pointed at both ends, lit from the top
// left, outlined, with a soft violet glow around it and a glint on large icons.
void DrawCrystal(IndexedImage& img, int size) {
  const double s = size, cx = 0.5 * s;
  const double top = 0.06 * s, shoulder = 0.27 * s, waist = 0.62 * s, bottom = 0.86 * s;
  const double half = 0.2 * s, face = 0.085 * s, dip = 0.035 * s;
  IndexedImage stone(size, size);
  auto facet = [&](std::initializer_list<Pt> pts, int tone) { FillPolygon(stone, pts, C(R::Crystal, tone)); };
  const Pt apex{cx, top}, foot{cx, bottom};
  const Pt lS{cx - half, shoulder}, lF{cx - face, shoulder + dip}, rF{cx + face, shoulder + dip},
      rS{cx + half, shoulder};
  const Pt lW{cx - half, waist}, lWF{cx - face, waist + dip}, rWF{cx + face, waist + dip},
      rW{cx + half, waist};
  facet({apex, lS, lF}, 4);
  facet({apex, lF, rF}, 3);
  facet({apex, rF, rS}, 2);
  facet({lS, lF, lWF, lW}, 3);
  facet({lF, rF, rWF, lWF}, 2);
  facet({rF, rS, rW, rWF}, 1);
  facet({lW, lWF, foot}, 2);
  facet({lWF, rWF, foot}, 1);
  facet({rWF, rW, foot}, 0);
  // A bright streak down the lit face.
  if (size >= 24) {
    const double x = cx - half + 0.3 * (half - face);
    ThickLine(stone, x, shoulder + 0.05 * s, x, waist - 0.02 * s, std::max(0.5, s / 96.0),
              C(R::Magic, 3));
  }

  // The glow: the sky around the stone is lifted a tone, thinning outward.
  IndexedImage glow = stone;
  const int rings = size >= 48 ? size / 24 : size >= 24 ? 1 : 0;
  for (int k = 0; k < rings; ++k) Outline(glow, 1, k > 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (glow.at(x, y) == 1 && (size < 48 || (Bayer4(x, y) & 1) == 0))
        img.at(x, y) = Shift(img.at(x, y), 1);

  Outline(stone, C(R::Ink, 0));
  Blit(img, stone, 0, 0);

  if (size >= 32) {
    // A four-pointed glint at the upper left shoulder.
    const int gx = int(cx - 0.55 * half), gy = int(shoulder - 0.04 * s);
    const int arm = std::max(1, size / 24);
    for (int d = -arm; d <= arm; ++d) {
      img.set(gx + d, gy, C(R::White, 0));
      img.set(gx, gy + d, C(R::White, 0));
    }
    if (arm > 1) {
      img.set(gx + 1, gy + 1, C(R::Magic, 4));
      img.set(gx - 1, gy - 1, C(R::Magic, 4));
      img.set(gx + 1, gy - 1, C(R::Magic, 4));
      img.set(gx - 1, gy + 1, C(R::Magic, 4));
    }
  }
}

IndexedImage DrawIcon(int size) {
  IndexedImage img(size, size);
  DrawSky(img, size);
  DrawHold(img, size);
  DrawCrystal(img, size);
  // The rounded tile with a dark rim, so the icon stands on light and dark
  // desktops alike.
  const int radius = std::max(2, size / 8);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (!InsideTile(x, y, size, radius)) img.at(x, y) = 0;
  IndexedImage rim(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (img.at(x, y) != 0) {
        const bool edge = !img.inside(x - 1, y) || !img.inside(x + 1, y) || !img.inside(x, y - 1) ||
                          !img.inside(x, y + 1) || img.at(x - 1, y) == 0 || img.at(x + 1, y) == 0 ||
                          img.at(x, y - 1) == 0 || img.at(x, y + 1) == 0;
        if (edge) rim.at(x, y) = C(R::Ink, 0);
      }
  Blit(img, rim, 0, 0);
  return img;
}

}  // namespace assetgen::sheets
