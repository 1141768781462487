// Item icons (16 x 16) and their picked-up versions with a green outline,
// 16 px below each icon. Every icon keeps a black margin of one pixel inside
// its cell so that the green outline fits around it.
#include "sheets/items.h"

#include <cmath>
#include <functional>

#include "art/palette.h"
#include "art/raster.h"

namespace assetgen::sheets {

namespace {

using namespace art;

using Painter = std::function<void(IndexedImage&)>;

// Runs a painter on a blank 16 x 16 image, then crops and outlines the result. A painter may
// therefore draw past the kept area, columns and rows 2 to 13, and lose only the excess. Cropping
// comes before the outline: the black line then reaches 1 and 14 at the furthest, which leaves the
// outermost ring free for PlaceItem's green one.
IndexedImage Icon(const Painter& paint) {
  IndexedImage img(16, 16);
  paint(img);
  // Keep the shape off the two outer rings, then outline it.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (x < 2 || y < 2 || x > 13 || y > 13) img.at(x, y) = 0;
  Outline(img, C(R::Ink, 0));
  return img;
}

// A shaded ball: tone by the light from the upper left.
void Ball(IndexedImage& img, double cx, double cy, double rx, double ry, R ramp, int lo = 0) {
  // Tones count down from the ramp's brightest. At the centre lit is 0, giving n - 3; at u = v =
  // -0.6 it is 0.81, giving n - 1; at u = v = 0.6 it is -0.81, giving n - 4. The floor lo keeps
  // the shadow from going darker than the caller wants, and keeps the index from going negative on
  // a short ramp.
  const int n = RampSize(ramp);
  ForEllipse(16, 16, cx, cy, rx, ry, [&](int x, int y, double u, double v) {
    const double lit = -u * 0.6 - v * 0.75;
    int t = lit > 0.55 ? n - 1 : lit > 0.1 ? n - 2 : lit > -0.45 ? n - 3 : n - 4;
    img.at(x, y) = C(ramp, std::max(lo, t));
  });
}

void Coin(IndexedImage& img, double cx, double cy) {
  ForEllipse(16, 16, cx, cy, 3.0, 2.2, [&](int x, int y, double u, double v) {
    // Beyond d = 0.55 lies the rim, bright where it faces the light and dark on the far side;
    // inside it the face is one flat tone.
    const double d = u * u + v * v;
    const double lit = -u * 0.6 - v * 0.75;
    img.at(x, y) = d > 0.55 ? (lit > 0 ? C(R::Gold, 3) : C(R::Gold, 1)) : C(R::Gold, 2);
  });
  img.set(int(cx), int(cy), C(R::Gold, 1));
  img.set(int(cx) - 1, int(cy) - 1, C(R::White, 0));
}

// Coins from one to a heap, over the seven amounts.
void Coins(IndexedImage& img, int n) {
  // Spots are used in order from the front, so each larger amount keeps the coins of the smaller
  // ones and adds more on top. The last entry of counts must not exceed the number of spots.
  static const double kSpots[12][2] = {{8, 9},   {6, 10},  {10, 8}, {8, 11}, {5, 8},  {11, 11},
                                       {8, 7},   {4, 11},  {12, 9}, {7, 5},  {10, 5}, {8, 3}};
  const int counts[7] = {1, 2, 3, 5, 7, 9, 12};
  // n is used as an index unchecked and must be 0 to 6.
  const int k = counts[n];
  if (n >= 4) {
    // A heap: a mound of gold under the loose coins.
    ForEllipse(16, 16, 8, 12, 5.5 + (n - 4), 2.5 + (n - 4) * 0.8, [&](int x, int y, double u, double v) {
      // Cutting the ellipse off just below its centre gives the mound a flat base. For n = 6 the
      // radii are 7.5 and 4.1, so the base lies near 12 + 0.3 * 4.1 = 13.2, at the edge of what
      // Icon keeps.
      if (v > 0.3) return;
      img.at(x, y) = (Hash(x, y, 1) & 3) == 0 ? C(R::Gold, 3) : u + v < 0 ? C(R::Gold, 2) : C(R::Gold, 1);
    });
  }
  for (int i = 0; i < k; ++i) Coin(img, kSpots[i][0], kSpots[i][1] + (n >= 4 ? -1 : 0));
  if (n == 6) {
    // A red gem on top of the greatest heap.
    Ball(img, 8, 4, 1.4, 1.4, R::Red);
  }
}

// A triangle that is 2 * half wide at from and narrows to a point at to. The two points must
// differ, because the normal is divided by their distance.
void Blade(IndexedImage& img, Pt from, Pt to, double half, R ramp) {
  const double dx = to.x - from.x, dy = to.y - from.y, len = std::sqrt(dx * dx + dy * dy);
  const double nx = -dy / len * half, ny = dx / len * half;
  FillPolygon(img, {{from.x + nx, from.y + ny}, {to.x, to.y}, {from.x - nx, from.y - ny}}, C(ramp, 2));
  // The lit edge along one side.
  ThickLine(img, from.x + nx * 0.5, from.y + ny * 0.5, to.x, to.y, 0.45, C(ramp, 3));
}

void Sword(IndexedImage& img, double scale, bool big) {
  // Pointing up and right; the hilt low on the left.
  const Pt hilt{4.0, 12.0};
  // Scale 1.0 puts the tip at (13.5, 2.5) and 0.65 at about (10.2, 5.8). At 1.1 it is (14.45,
  // 1.55), past the kept area, so Icon trims the point. The guard and grip are drawn after the
  // blade and cover its base.
  const Pt tip{4.0 + 9.5 * scale, 12.0 - 9.5 * scale};
  Blade(img, {hilt.x + 1.5, hilt.y - 1.5}, tip, big ? 1.9 : 1.3, R::Iron);
  // Guard across the blade.
  ThickLine(img, hilt.x - 0.2, hilt.y - 3.2, hilt.x + 3.2, hilt.y + 0.2, big ? 0.9 : 0.7, C(R::Gold, 2));
  // Grip and pommel.
  ThickLine(img, hilt.x + 1.0, hilt.y - 1.0, hilt.x - 1.0, hilt.y + 1.0, 0.7, C(R::Wood, 1));
  img.set(int(hilt.x - 2), int(hilt.y + 1), C(R::Gold, 3));
}

void Club(IndexedImage& img) {
  ThickLine(img, 4, 13, 9, 7, 1.0, C(R::Wood, 1));
  Ball(img, 10.5, 5.5, 3.2, 3.0, R::Wood);
  img.set(9, 4, C(R::Grass, 2));
  img.set(12, 7, C(R::Wood, 0));
  // Iron studs.
  img.set(11, 4, C(R::Iron, 3));
  img.set(8, 6, C(R::Iron, 2));
}

void Bottle(IndexedImage& img, R liquid, bool full) {
  // Glass body.
  Ball(img, 8, 10, 4.2, 3.6, R::Slate, 1);
  if (full) {
    ForEllipse(16, 16, 8, 10.5, 3.4, 2.9, [&](int x, int y, double u, double v) {
      // Leaves the top of the ellipse unpainted, so the liquid has a level surface near 10.5 -
      // 0.35 * 2.9 = 9.5 with bare glass above it.
      if (v < -0.35) return;
      img.at(x, y) = C(liquid, u + v < -0.2 ? 3 : u + v < 0.6 ? 2 : 1);
    });
  }
  // Neck and cork.
  FillRect(img, 7, 4, 3, 3, C(R::Slate, 3));
  FillRect(img, 7, 2, 3, 2, C(R::Wood, 2));
  // The glints come after the liquid, which would otherwise paint over them.
  img.set(6, 9, C(R::White, 0));
  img.set(6, 10, C(R::Slate, 4));
}

void Necklace(IndexedImage& img) {
  // Between 200 and 340 degrees the sine is negative, so 7 - 4.5 * sin falls below 7 and the chain
  // hangs downward. Since a moves in steps of 8, a / 8 goes up by one per link and the two gold
  // tones alternate.
  for (int a = 200; a <= 340; a += 8) {
    const double t = a * M_PI / 180.0;
    img.set(int(8 + 5.5 * std::cos(t)), int(7 - 4.5 * std::sin(t)), C(R::Gold, (a / 8) % 2 ? 2 : 3));
  }
  ThickLine(img, 2.8, 8.5, 6.5, 11.5, 0.5, C(R::Gold, 2));
  ThickLine(img, 13.2, 8.5, 9.5, 11.5, 0.5, C(R::Gold, 2));
  Ball(img, 8, 11.5, 2.3, 2.4, R::Blue);
  img.set(7, 10, C(R::White, 0));
}

void Cap(IndexedImage& img) {
  ForEllipse(16, 16, 8, 9, 5.5, 5.0, [&](int x, int y, double u, double v) {
    // The dome stops near 9 + 0.35 * 5 = 10.75, and the brim on rows 10 and 11 hides the cut.
    if (v > 0.35) return;
    const double lit = -u * 0.6 - v * 0.7;
    img.at(x, y) = C(R::Wood, lit > 0.4 ? 2 : lit > -0.2 ? 1 : 0);
  });
  // Brim and a stitched seam.
  FillRect(img, 2, 10, 12, 2, C(R::Wood, 1));
  FillRect(img, 2, 11, 12, 1, C(R::Wood, 0));
  Line(img, 8, 5, 8, 9, C(R::Grass, 1));
}

void Armour(IndexedImage& img) {
  FillPolygon(img, {{3, 4}, {6, 3}, {10, 3}, {13, 4}, {12.5, 8}, {11.5, 13}, {4.5, 13}, {3.5, 8}},
              C(R::Iron, 2));
  // The right half is painted again one tone darker, as the side turned from the light.
  FillPolygon(img, {{8, 3}, {13, 4}, {12.5, 8}, {11.5, 13}, {8, 13}}, C(R::Iron, 1));
  // Neck hole, belt line, rivets.
  FillEllipse(img, 8, 3, 2.2, 1.5, 0);
  Line(img, 5, 10, 11, 10, C(R::Iron, 0));
  img.set(5, 6, C(R::Iron, 3));
  img.set(6, 5, C(R::Iron, 3));
  img.set(4, 7, C(R::White, 0));
}

void Gloves(IndexedImage& img) {
  for (int k = 0; k < 2; ++k) {
    // The second glove sits 5 px to the right, mostly a tone darker. The palms cover columns 3 to
    // 6 and 8 to 11, and the first thumb fills column 7 between them.
    const double ox = k * 5.0;
    FillRect(img, int(3 + ox), 7, 4, 5, C(R::Wood, k ? 1 : 2));
    FillRect(img, int(3 + ox), 12, 4, 2, C(R::Wood, 0));
    for (int f = 0; f < 3; ++f) Line(img, int(3 + ox + f * 1.4), 4, int(3 + ox + f * 1.4), 7, C(R::Wood, k ? 1 : 2));
    img.set(int(7 + ox), 8, C(R::Wood, 1));  // thumb
  }
}

void Leggings(IndexedImage& img) {
  FillPolygon(img, {{4, 3}, {12, 3}, {12.5, 13}, {9.5, 13}, {8, 7}, {6.5, 13}, {3.5, 13}}, C(R::Wood, 1));
  FillPolygon(img, {{8, 3}, {12, 3}, {12.5, 13}, {9.5, 13}, {8, 7}}, C(R::Wood, 0));
  FillRect(img, 4, 3, 8, 1, C(R::Wood, 2));
  Line(img, 4, 4, 4, 12, C(R::Wood, 2));
}

void Boots(IndexedImage& img) {
  for (int k = 0; k < 2; ++k) {
    const int ox = k * 5;
    // The feet are 5 px wide and 5 px apart, so they touch with no room for an outline between
    // them; the differing tones tell the boots apart.
    FillRect(img, 3 + ox, 3, 3, 8, C(R::Iron, k ? 1 : 2));
    FillRect(img, 3 + ox, 10, 5, 3, C(R::Iron, k ? 1 : 2));
    FillRect(img, 3 + ox, 12, 5, 1, C(R::Iron, 0));
    img.set(3 + ox, 4, C(R::Iron, 3));
  }
}

void Ring(IndexedImage& img) {
  ForEllipse(16, 16, 8, 9.5, 4.0, 3.6, [&](int x, int y, double u, double v) {
    const double d = u * u + v * v;
    // The middle is left at 0, so the hole stays empty and the band ends at about 0.63 of the
    // radius.
    if (d < 0.4) return;
    img.at(x, y) = C(R::Iron, u + v < -0.3 ? 3 : u + v < 0.5 ? 2 : 1);
  });
  Ball(img, 8, 5, 1.8, 1.6, R::Iron);
}

void Tome(IndexedImage& img) {
  // A thick book bound in violet with a golden sigil.
  FillPolygon(img, {{3, 4}, {11, 3}, {13, 11}, {5, 13}}, C(R::Crystal, 1));
  FillPolygon(img, {{3, 4}, {11, 3}, {11.5, 5}, {3.5, 6}}, C(R::Crystal, 2));
  Line(img, 5, 13, 13, 11, C(R::Stone, 3));  // pages
  Line(img, 4, 6, 5, 12, C(R::Crystal, 0));  // spine
  img.set(8, 8, C(R::Gold, 3));
  img.set(9, 7, C(R::Gold, 2));
  img.set(7, 9, C(R::Gold, 2));
  img.set(9, 9, C(R::Gold, 2));
  img.set(7, 7, C(R::Gold, 2));
}

void Stone(IndexedImage& img) {
  FillPolygon(img, {{3, 10}, {5, 5}, {9, 3.5}, {12.5, 6}, {13, 11}, {9, 13}, {5, 12.5}}, C(R::Stone, 1));
  // The lit top and the dark right side share the corner (8, 7.5); what remains of the first
  // polygon serves as the middle-toned left face.
  FillPolygon(img, {{5, 5}, {9, 3.5}, {12.5, 6}, {8, 7.5}}, C(R::Stone, 3));
  FillPolygon(img, {{8, 7.5}, {12.5, 6}, {13, 11}, {9, 13}}, C(R::Stone, 0));
  img.set(6, 6, C(R::White, 0));
}

void MagicStone(IndexedImage& img) {
  // A violet shard with an icy heart.
  FillPolygon(img, {{8, 2}, {12, 6}, {11, 12}, {8, 14}, {5, 12}, {4, 6}}, C(R::Crystal, 2));
  // The facets meet at (8, 8), where the bright heart is set afterwards.
  FillPolygon(img, {{8, 2}, {4, 6}, {5, 12}, {8, 8}}, C(R::Crystal, 3));
  FillPolygon(img, {{8, 2}, {12, 6}, {11, 12}, {8, 8}}, C(R::Crystal, 1));
  FillPolygon(img, {{8, 8}, {11, 12}, {8, 14}, {5, 12}}, C(R::Crystal, 2));
  img.set(8, 7, C(R::Magic, 3));
  img.set(8, 8, C(R::Magic, 4));
  img.set(8, 9, C(R::Magic, 3));
  img.set(6, 5, C(R::White, 0));
}

// One call fills 16 x 32 px of the sheet, so the cell under each icon must be kept free: icons at
// y = 176 take rows 176 to 207, and the next row starts at 208.
void PlaceItem(IndexedImage& sheet, int x, int y, const IndexedImage& icon) {
  Blit(sheet, icon, x, y);
  // The outline goes on a copy, since the plain icon must stay as it is.
  IndexedImage outlined = icon;
  Outline(outlined, C(R::Green, 0), true);
  Blit(sheet, outlined, x, y + 16);
}

}  // namespace

// The positions are fixed, and the furthest cells need a sheet at least 304 px wide and 272 px
// high.
void DrawItemIcons(IndexedImage& sheet) {
  PlaceItem(sheet, 112, 0, Icon(MagicStone));
  PlaceItem(sheet, 0, 176, Icon(Stone));
  // The lambdas here and below supply the extra arguments, because a Painter takes only the image.
  // The seven amounts fill columns 32 to 143.
  for (int n = 0; n < 7; ++n) PlaceItem(sheet, 32 + 16 * n, 176, Icon([n](IndexedImage& i) { Coins(i, n); }));
  PlaceItem(sheet, 192, 176, Icon([](IndexedImage& i) { Sword(i, 1.0, false); }));
  PlaceItem(sheet, 208, 176, Icon([](IndexedImage& i) { Sword(i, 1.1, true); }));
  PlaceItem(sheet, 224, 176, Icon([](IndexedImage& i) { Sword(i, 0.65, false); }));
  PlaceItem(sheet, 240, 176, Icon(Club));
  PlaceItem(sheet, 176, 208, Icon([](IndexedImage& i) { Bottle(i, R::Red, false); }));
  PlaceItem(sheet, 160, 208, Icon([](IndexedImage& i) { Bottle(i, R::Red, true); }));
  PlaceItem(sheet, 144, 208, Icon([](IndexedImage& i) { Bottle(i, R::Blue, true); }));
  PlaceItem(sheet, 240, 208, Icon(Necklace));
  PlaceItem(sheet, 208, 240, Icon(Cap));
  PlaceItem(sheet, 240, 240, Icon(Armour));
  PlaceItem(sheet, 224, 240, Icon(Gloves));
  PlaceItem(sheet, 192, 240, Icon(Leggings));
  PlaceItem(sheet, 256, 240, Icon(Boots));
  PlaceItem(sheet, 272, 240, Icon(Ring));
  PlaceItem(sheet, 288, 240, Icon(Tome));
}

}  // namespace assetgen::sheets
