// The small marks: cursors, the quantity slider, the magic bolt with its
// shadow, fizzle and impact, and the ground shadows under every actor.
#include <cmath>

#include "art/palette.h"
#include "art/raster.h"
#include "sheets/sheets.h"

namespace assetgen::sheets {

namespace {

using namespace art;

// ---- cursors: every cursor's hot spot is its pixel (2, 4) ----

void AimCursor(IndexedImage& s, int x0, int y0) {
  // A small cross on the hot spot inside a quarter ring of sight marks.
  IndexedImage c(16, 16);
  const double cx = 2.5, cy = 4.5;
  for (int a = 0; a <= 90; a += 6) {
    const double r = 6.0, t = a * M_PI / 180.0;
    const int x = int(std::floor(cx + r * std::cos(t))), y = int(std::floor(cy + r * std::sin(t)));
    if (a % 30 < 18) c.set(x, y, C(R::Magic, 2));
  }
  Grid(c, 0, 2,
       {"..w..",
        "..w..",
        "wwXww",
        "..w..",
        "..w.."},
       {{'w', C(R::Magic, 3)}, {'X', C(R::White, 0)}});
  Outline(c, C(R::Ink, 0));
  Blit(s, c, x0, y0);
}

void PointerCursor(IndexedImage& s, int x0, int y0, bool holding) {
  // An arrow whose tip is the hot spot.
  IndexedImage c(16, 16);
  Grid(c, 2, 4,
       {"W",
        "WW",
        "WlW",
        "WllW",
        "WlllW",
        "WllllW",
        "WlllddW",
        "WlldW",
        "WdW.dW",
        "W...dW",
        ".....W"},
       {{'W', C(R::White, 0)}, {'l', C(R::Slate, 4)}, {'d', C(R::Slate, 3)}});
  if (holding) {
    // A little slot carried along: the skill-bar slot being moved.
    FillRect(c, 9, 9, 6, 6, C(R::Amber, 1));
    FillRect(c, 10, 10, 4, 4, C(R::Cloak, 2));
    c.set(10, 10, C(R::Amber, 2));
  }
  Outline(c, C(R::Ink, 0));
  Blit(s, c, x0, y0);
}

// ---- the quantity slider ----

void SliderButton(IndexedImage& s, int x0, int y0, bool plus) {
  IndexedImage c(8, 16);
  FillRect(c, 1, 3, 6, 10, C(R::Slate, 2));
  FillRect(c, 1, 3, 6, 1, C(R::Slate, 4));
  FillRect(c, 1, 3, 1, 10, C(R::Slate, 3));
  FillRect(c, 1, 12, 6, 1, C(R::Slate, 1));
  FillRect(c, 2, 7, 4, 2, C(R::White, 0));
  if (plus) FillRect(c, 3, 6, 2, 4, C(R::White, 0));
  Outline(c, C(R::Ink, 0));
  Blit(s, c, x0, y0);
}

void SliderTrack(IndexedImage& s, int x0, int y0) {
  // A groove across the whole cell, so that two cells side by side join.
  for (int x = 0; x < 16; ++x) {
    s.set(x0 + x, y0 + 6, C(R::Ink, 0));
    s.set(x0 + x, y0 + 7, C(R::Slate, 0));
    s.set(x0 + x, y0 + 8, C(R::Slate, 0));
    s.set(x0 + x, y0 + 9, C(R::Slate, 3));
    if (x % 4 == 0) s.set(x0 + x, y0 + 10, C(R::Slate, 1));  // tick marks
  }
}

void SliderKnob(IndexedImage& s, int x0, int y0) {
  // Drawn 4 px left of the value it marks: the knob is centred on x 4.
  IndexedImage c(16, 16);
  Grid(c, 1, 3,
       {".aAa.",
        "aAAAa",
        "aAaAa",
        "aaAaa",
        "caaac",
        "caaac",
        "ccacc",
        ".ccc.",
        "..c.."},
       {{'A', C(R::Amber, 2)}, {'a', C(R::Amber, 0)}, {'c', C(R::Cloak, 2)}});
  Outline(c, C(R::Ink, 0));
  Blit(s, c, x0, y0);
}

// ---- the magic bolt ----

void Bolt(IndexedImage& s, int x0, int y0) {
  IndexedImage c(8, 8);
  ForEllipse(8, 8, 4, 4, 3.3, 3.3, [&](int x, int y, double u, double v) {
    const double d = u * u + v * v;
    c.at(x, y) = d < 0.2 ? C(R::White, 0) : d < 0.5 ? C(R::Magic, 3) : C(R::Magic, 2);
  });
  c.set(2, 2, C(R::Magic, 4));
  // A faint halo on the diagonals.
  c.set(0, 0, C(R::Magic, 1));
  c.set(7, 7, C(R::Magic, 1));
  c.set(7, 0, C(R::Magic, 1));
  c.set(0, 7, C(R::Magic, 1));
  Blit(s, c, x0, y0);
}

void BoltShadow(IndexedImage& s, int x0, int y0) {
  FillEllipse(s, x0 + 4, y0 + 4, 3.2, 1.9, C(R::Shadow, 1));
  FillEllipse(s, x0 + 4, y0 + 4, 2.0, 1.1, C(R::Shadow, 0));
}

// The bolt running out: it breaks into sparks that fade (pictures 1..3; the
// first picture is the bolt itself).
void Fizzle(IndexedImage& s, int x0, int y0, int f) {
  IndexedImage c(8, 8);
  if (f == 1) {
    FillEllipse(c, 4, 4, 2.0, 2.0, C(R::Magic, 2));
    c.set(3, 3, C(R::Magic, 4));
    c.set(4, 3, C(R::Magic, 3));
    c.set(0, 4, C(R::Magic, 3));
    c.set(7, 3, C(R::Magic, 3));
    c.set(4, 0, C(R::Magic, 2));
    c.set(3, 7, C(R::Magic, 2));
  } else if (f == 2) {
    c.set(1, 1, C(R::Magic, 3));
    c.set(6, 2, C(R::Magic, 2));
    c.set(2, 6, C(R::Magic, 2));
    c.set(6, 6, C(R::Magic, 3));
    c.set(4, 4, C(R::Magic, 1));
  } else {
    c.set(0, 1, C(R::Magic, 1));
    c.set(7, 6, C(R::Magic, 2));
    c.set(5, 0, C(R::Magic, 1));
  }
  Blit(s, c, x0, y0);
}

// The bolt bursting on a hit: a white flash, a ring with rays, scattered sparks.
void Impact(IndexedImage& s, int x0, int y0, int f) {
  IndexedImage c(16, 16);
  const double cx = 8, cy = 8;
  if (f == 0) {
    ForEllipse(16, 16, cx, cy, 4.0, 4.0, [&](int x, int y, double u, double v) {
      const double d = u * u + v * v;
      c.at(x, y) = d < 0.35 ? C(R::White, 0) : C(R::Magic, 3);
    });
    for (int k = 0; k < 4; ++k) {
      const double a = k * M_PI / 2 + M_PI / 4;
      ThickLine(c, cx, cy, cx + 6.5 * std::cos(a), cy + 6.5 * std::sin(a), 0.6, C(R::Magic, 4));
    }
  } else if (f == 1) {
    ForEllipse(16, 16, cx, cy, 6.0, 6.0, [&](int x, int y, double u, double v) {
      const double d = u * u + v * v;
      if (d > 0.55) c.at(x, y) = d > 0.8 ? C(R::Magic, 2) : C(R::Magic, 3);
    });
    for (int k = 0; k < 8; ++k) {
      const double a = k * M_PI / 4;
      const double r = k % 2 ? 7.2 : 7.8;
      c.set(int(cx + r * std::cos(a)), int(cy + r * std::sin(a)), C(R::White, 0));
    }
    c.set(8, 8, C(R::Magic, 4));
  } else {
    Rng rng(9);
    for (int k = 0; k < 9; ++k) {
      const double a = k * 2 * M_PI / 9 + rng.Between(-0.2, 0.2);
      const double r = rng.Between(5.0, 7.5);
      c.set(int(cx + r * std::cos(a)), int(cy + r * std::sin(a)), C(R::Magic, k % 3 == 0 ? 3 : 2));
    }
    ForEllipse(16, 16, cx, cy, 6.5, 6.5, [&](int x, int y, double u, double v) {
      const double d = u * u + v * v;
      if (d > 0.8 && Bayer4(x, y) < 4 && c.at(x, y) == 0) c.at(x, y) = C(R::Magic, 1);
    });
  }
  Blit(s, c, x0, y0);
}

// A bright swatch for the reload glow, should the game look for it here.
void GlowSwatch(IndexedImage& s, int x0, int y0) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const double d = std::fabs(x - 7.5) + std::fabs(y - 7.5);
      s.set(x0 + x, y0 + y, d < 6 ? C(R::Magic, 3) : d < 10 ? C(R::Magic, 2) : C(R::Magic, 1));
    }
}

// ---- ground shadows ----

void Shadow(IndexedImage& s, int x0, int y0, int size, double rx, double ry) {
  const double c = size / 2.0;
  FillEllipse(s, x0 + c, y0 + c, rx, ry, C(R::Shadow, 1));
  FillEllipse(s, x0 + c, y0 + c, rx * 0.7, ry * 0.7, C(R::Shadow, 0));
}

}  // namespace

void DrawEffectsSheet(IndexedImage& sheet) {
  AimCursor(sheet, 0, 0);
  PointerCursor(sheet, 48, 0, false);
  PointerCursor(sheet, 48, 16, true);
  GlowSwatch(sheet, 32, 0);
  SliderButton(sheet, 112, 0, false);
  SliderButton(sheet, 120, 0, true);
  SliderTrack(sheet, 128, 0);
  SliderKnob(sheet, 144, 0);
  Bolt(sheet, 0, 16);
  for (int f = 1; f < 4; ++f) Fizzle(sheet, 8 * f, 16, f);
  BoltShadow(sheet, 40, 16);
  for (int f = 0; f < 3; ++f) Impact(sheet, 16 * f, 64, f);
}

void DrawShadowSheet(IndexedImage& sheet) {
  Shadow(sheet, 0, 0, 24, 11.0, 5.5);
  Shadow(sheet, 24, 0, 16, 7.0, 3.6);
  Shadow(sheet, 40, 0, 8, 3.6, 2.0);
}

}  // namespace assetgen::sheets
