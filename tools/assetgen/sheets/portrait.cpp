// The heroine's portrait for the base screens: waist up, turned to the left,
// hood up, her staff's orb lighting the dark beside her.
#include <cmath>

#include "art/palette.h"
#include "art/raster.h"
#include "sheets/sheets.h"

namespace assetgen::sheets {

namespace {

using namespace art;

constexpr int kW = 110, kH = 240;

// Fills a polygon, then shades it by the light from the upper left: pixels
// near the lit edge one tone up, near the far edge one tone down.
void Shaded(IndexedImage& img, std::initializer_list<Pt> pts, R ramp, int tone, double lightX,
            double darkX) {
  const std::vector<Pt> v(pts);
  ForPolygon(img.width, img.height, v, [&](int x, int y) {
    int t = tone;
    if (x < lightX) ++t;
    if (x > darkX) --t;
    img.at(x, y) = C(ramp, t);
  });
}

void Backdrop(IndexedImage& img) {
  // Night above, a stone wall fading into the dark below.
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const double t = y + (Bayer4(x, y) - 7.5) * 0.9;
      std::uint8_t c = t < 60 ? C(R::Night, 1) : t < 140 ? C(R::Night, 0) : C(R::Ink, 1);
      // Courses of stone, faint.
      if (y > 70 && (y % 14 == 0 || ((x + (y / 14) * 9) % 22 == 0))) c = C(R::Ink, 0);
      img.at(x, y) = c;
    }
  }
  // The orb's light on the wall behind her.
  ForEllipse(kW, kH, 16, 34, 30, 30, [&](int x, int y, double u, double v) {
    const double d = u * u + v * v;
    const int b = Bayer4(x, y);
    if (d < 0.3 || (d < 0.6 && b < 10) || (d < 1.0 && b < 4))
      img.at(x, y) = d < 0.3 ? C(R::Slate, 1) : C(R::Night, 2);
  });
}

void Figure(IndexedImage& fig) {
  // The cloak falling from her shoulders to the bottom of the picture.
  Shaded(fig, {{2, 240}, {6, 178}, {18, 150}, {40, 134}, {80, 134}, {98, 148}, {106, 178}, {109, 240}},
         R::Cloak, 2, 22, 88);
  // Folds.
  for (int k = 0; k < 4; ++k) {
    const int x = 30 + k * 19;
    Line(fig, x, 170 + k * 3, x + (k - 1) * 3, 240, C(R::Cloak, 1));
    Line(fig, x + 1, 176 + k * 3, x + 1 + (k - 1) * 3, 240, C(R::Cloak, 3));
  }
  // The dress in the cloak's opening, and the gold-trimmed edge.
  Shaded(fig, {{34, 136}, {62, 134}, {58, 240}, {28, 240}}, R::Dress, 1, 36, 54);
  Line(fig, 33, 138, 27, 240, C(R::Gold, 2));
  Line(fig, 63, 136, 59, 240, C(R::Gold, 1));
  // A belt of amber cord.
  FillRect(fig, 29, 196, 31, 3, C(R::Wood, 1));
  FillRect(fig, 29, 196, 31, 1, C(R::Wood, 2));
  // The capelet over the shoulders.
  Shaded(fig, {{10, 168}, {22, 140}, {44, 124}, {80, 122}, {100, 136}, {107, 162}, {86, 166},
               {62, 158}, {36, 164}},
         R::Cloak, 2, 36, 84);
  Line(fig, 12, 166, 36, 162, C(R::Gold, 1));
  Line(fig, 36, 162, 62, 156, C(R::Gold, 1));
  // Neck.
  Shaded(fig, {{44, 104}, {60, 104}, {62, 128}, {46, 130}}, R::Skin, 1, 48, 56);
  // The hood: a great rounded cowl with its point trailing behind.
  FillPolygon(fig, {{86, 52}, {102, 66}, {108, 100}, {104, 128}, {94, 132}, {98, 98}}, C(R::Cloak, 1));
  Line(fig, 96, 64, 104, 100, C(R::Cloak, 0));
  ForEllipse(kW, kH, 62, 80, 38, 47, [&](int x, int y, double u, double v) {
    const double lit = -u * 0.6 - v * 0.7;
    fig.at(x, y) = C(R::Cloak, lit > 0.5 ? 3 : lit > -0.1 ? 2 : lit > -0.6 ? 1 : 0);
  });
  // The shadowed inside of the hood.
  ForEllipse(kW, kH, 48, 86, 24, 33, [&](int x, int y, double u, double) {
    fig.at(x, y) = u < -0.85 ? C(R::Cloak, 0) : C(R::Ink, 1);
  });
  // Hair behind the face, falling to the shoulder.
  FillPolygon(fig, {{46, 60}, {70, 60}, {76, 80}, {74, 108}, {68, 122}, {60, 118}, {62, 92}}, C(R::Hair, 1));
  Line(fig, 68, 70, 70, 112, C(R::Hair, 0));
  Line(fig, 64, 80, 64, 112, C(R::Hair, 2));
  // The face, turned to the left: forehead, brow, nose, lips, chin, jaw.
  Shaded(fig, {{56, 62}, {44, 64}, {38, 74}, {37, 80}, {31, 88}, {35, 91}, {34, 95}, {37, 98},
               {36, 101}, {40, 106}, {48, 110}, {58, 106}, {64, 94}, {64, 72}},
         R::Skin, 2, 46, 58);
  // Shade under the hair and along the jaw.
  Line(fig, 58, 104, 63, 95, C(R::Skin, 1));
  Line(fig, 48, 110, 57, 106, C(R::Skin, 1));
  // Fringe over the forehead, in points.
  FillPolygon(fig, {{38, 70}, {42, 62}, {52, 56}, {66, 58}, {68, 72}, {62, 68}, {58, 76}, {54, 67},
                    {48, 74}, {46, 67}, {41, 73}},
              C(R::Hair, 1));
  Line(fig, 44, 64, 52, 60, C(R::Hair, 2));
  Line(fig, 54, 60, 62, 60, C(R::Hair, 2));
  // Brow, eyes, cheek, lips.
  Line(fig, 41, 74, 47, 73, C(R::Hair, 0));
  Grid(fig, 40, 76,
       {".kkkkk.",
        "kwCcwk.",
        ".wcPw..",
        "..ww..."},
       {{'k', C(R::Ink, 0)}, {'w', C(R::White, 0)}, {'C', C(R::Crystal, 3)}, {'c', C(R::Crystal, 2)},
        {'P', C(R::Ink, 1)}});
  Line(fig, 33, 78, 35, 77, C(R::Ink, 0));  // the far eye's lashes past the nose
  fig.set(34, 79, C(R::Crystal, 2));
  fig.set(49, 89, C(R::Tongue, 3));
  fig.set(50, 89, C(R::Tongue, 3));
  fig.set(51, 90, C(R::Tongue, 2));
  Line(fig, 35, 97, 38, 97, C(R::Tongue, 1));
  fig.set(36, 98, C(R::Skin, 1));
  fig.set(38, 84, C(R::Skin, 3));  // light on the nose
  fig.set(34, 90, C(R::Skin, 1));  // the nostril
  Line(fig, 42, 93, 47, 96, C(R::Skin, 1));  // under the cheekbone
  Line(fig, 38, 103, 44, 106, C(R::Skin, 1));  // under the chin
  // A lock of hair in front of the ear.
  Line(fig, 60, 74, 58, 100, C(R::Hair, 1));
  Line(fig, 61, 74, 60, 96, C(R::Hair, 0));
  // The clasp at her throat: gold round a violet stone.
  FillEllipse(fig, 50, 132, 5, 4.5, C(R::Gold, 1));
  FillEllipse(fig, 49.5, 131.5, 3.5, 3, C(R::Gold, 3));
  FillEllipse(fig, 50, 132, 2.2, 2, C(R::Crystal, 2));
  fig.set(49, 131, C(R::White, 0));
  // The staff, held before her; her hand round it.
  FillRect(fig, 13, 44, 4, 196, C(R::Iron, 2));
  FillRect(fig, 13, 44, 1, 196, C(R::Iron, 3));
  FillRect(fig, 16, 44, 1, 196, C(R::Iron, 1));
  for (int y = 60; y < 240; y += 24) FillRect(fig, 13, y, 4, 2, C(R::Gold, 1));
  Shaded(fig, {{8, 158}, {22, 152}, {26, 160}, {24, 172}, {10, 174}, {6, 166}}, R::Skin, 2, 12, 20);
  Line(fig, 10, 162, 22, 159, C(R::Skin, 1));
  Line(fig, 10, 167, 23, 165, C(R::Skin, 1));
  // Sleeve over the wrist.
  Shaded(fig, {{20, 150}, {40, 146}, {44, 176}, {24, 178}}, R::Cloak, 2, 26, 38);
  // The orb's setting: gold prongs.
  Line(fig, 10, 44, 7, 34, C(R::Gold, 2));
  Line(fig, 20, 44, 23, 34, C(R::Gold, 1));
  Line(fig, 15, 46, 15, 41, C(R::Gold, 2));
}

void Orb(IndexedImage& img) {
  const double cx = 15, cy = 32;
  ForEllipse(kW, kH, cx, cy, 7.5, 7.5, [&](int x, int y, double u, double v) {
    const double lit = -u * 0.6 - v * 0.7;
    const double d = u * u + v * v;
    img.at(x, y) = d < 0.15 ? C(R::White, 0) : C(R::Magic, lit > 0.4 ? 4 : lit > -0.2 ? 3 : 2);
  });
  // Sparks round it.
  const int sp[][2] = {{3, 22}, {27, 26}, {6, 44}, {26, 40}, {15, 17}};
  for (const auto& s : sp) {
    img.set(s[0], s[1], C(R::Magic, 4));
    img.set(s[0] - 1, s[1], C(R::Magic, 2));
    img.set(s[0] + 1, s[1], C(R::Magic, 2));
    img.set(s[0], s[1] - 1, C(R::Magic, 2));
    img.set(s[0], s[1] + 1, C(R::Magic, 2));
  }
}

}  // namespace

void DrawPortraitSheet(IndexedImage& sheet) {
  IndexedImage pic(kW, kH);
  Backdrop(pic);
  IndexedImage fig(kW, kH);
  Figure(fig);
  Outline(fig, C(R::Ink, 0));
  Blit(pic, fig, 0, 0);
  Orb(pic);
  // A dark rim round the strip.
  FrameRect(pic, 0, 0, kW, kH, C(R::Ink, 0));
  Blit(sheet, pic, 0, 0);
}

}  // namespace assetgen::sheets
