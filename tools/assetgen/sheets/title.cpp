// The title picture: Gloamhold at dusk, the hold dark on its crag against the
// last light, the name in heavy amber letters, and the three menu words
// painted dim where the game lays their bright versions (which sit beside
// the picture, letters only).
#include <cmath>
#include <cstring>
#include <vector>

#include "art/palette.h"
#include "art/raster.h"
#include "sheets/sheets.h"

namespace assetgen::sheets {

namespace {

using namespace art;

constexpr int kW = 320, kH = 240;

// ---- lettering ----

struct Glyph {
  char ch;
  const char* rows[13];
};

// The name's letters, 11 x 13, drawn twice the size.
constexpr Glyph kBig[] = {
    {'G', {"..#######..", ".#########.", "###.....###", "###......##", "###........", "###........",
           "###..######", "###..######", "###.....###", "###.....###", "###.....###", ".#########.",
           "..#######.."}},
    {'L', {"###........", "###........", "###........", "###........", "###........", "###........",
           "###........", "###........", "###........", "###........", "###......##", "###########",
           "###########"}},
    {'O', {"..#######..", ".#########.", "###.....###", "###.....###", "###.....###", "###.....###",
           "###.....###", "###.....###", "###.....###", "###.....###", "###.....###", ".#########.",
           "..#######.."}},
    {'A', {"....###....", "...#####...", "..###.###..", "..##...##..", ".###...###.", ".##.....##.",
           "###.....###", "###########", "###########", "###.....###", "###.....###", "###.....###",
           "###.....###"}},
    {'M', {"###.....###", "####...####", "#####.#####", "###.###.###", "###..#..###", "###.....###",
           "###.....###", "###.....###", "###.....###", "###.....###", "###.....###", "###.....###",
           "###.....###"}},
    {'H', {"###.....###", "###.....###", "###.....###", "###.....###", "###.....###", "###########",
           "###########", "###.....###", "###.....###", "###.....###", "###.....###", "###.....###",
           "###.....###"}},
    {'D', {"########...", "#########..", "###....###.", "###.....###", "###.....###", "###.....###",
           "###.....###", "###.....###", "###.....###", "###.....###", "###....###.", "#########..",
           "########..."}},
};

// The menu's letters, 6 x 8.
struct SmallGlyph {
  char ch;
  const char* rows[8];
};

constexpr SmallGlyph kSmall[] = {
    {'S', {".####.", "##..##", "##....", ".####.", "....##", "....##", "##..##", ".####."}},
    {'T', {"######", "######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."}},
    {'A', {"..##..", ".####.", "##..##", "##..##", "######", "##..##", "##..##", "##..##"}},
    {'R', {"#####.", "##..##", "##..##", "#####.", "##.##.", "##..##", "##..##", "##..##"}},
    {'O', {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."}},
    {'P', {"#####.", "##..##", "##..##", "#####.", "##....", "##....", "##....", "##...."}},
    {'I', {"######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "######"}},
    {'N', {"##..##", "###.##", "######", "##.###", "##..##", "##..##", "##..##", "##..##"}},
    {'E', {"######", "##....", "##....", "#####.", "##....", "##....", "##....", "######"}},
    {'X', {"##..##", "##..##", ".####.", "..##..", "..##..", ".####.", "##..##", "##..##"}},
};

const char* const* BigRows(char c) {
  for (const Glyph& g : kBig)
    if (g.ch == c) return g.rows;
  return nullptr;
}

const char* const* SmallRows(char c) {
  for (const SmallGlyph& g : kSmall)
    if (g.ch == c) return g.rows;
  return nullptr;
}

// The name: amber letters shading down to rust, lit along their tops, with
// a two-pixel dark rim and a shadow cast down and to the right.
void DrawName(IndexedImage& img, const char* text, int x0, int y0) {
  IndexedImage mask(kW, kH);
  int x = x0;
  for (const char* p = text; *p; ++p) {
    const char* const* rows = BigRows(*p);
    for (int r = 0; r < 13; ++r)
      for (int c = 0; c < 11; ++c)
        if (rows[r][c] == '#') FillRect(mask, x + 2 * c, y0 + 2 * r, 2, 2, 1);
    x += 22 + 4;
  }
  const int h = 26;
  IndexedImage letters(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int xx = 0; xx < kW; ++xx) {
      if (mask.at(xx, y) == 0) continue;
      const int t = y - y0;
      std::uint8_t c = t < 4   ? C(R::Amber, 2)
                       : t < 9 ? C(R::Amber, 1)
                       : t < 14 ? C(R::Amber, 0)
                       : t < 20 ? C(R::Gold, 2)
                                : C(R::Cloak, 3);
      // Dither the band edges by one row.
      if ((t == 4 || t == 9 || t == 14 || t == 20) && (xx & 1)) c = Shift(c, 1);
      if (mask.inside(xx, y - 1) && mask.at(xx, y - 1) == 0) c = C(R::White, 0);
      if (mask.inside(xx, y + 1) && mask.at(xx, y + 1) == 0 && t > h / 2) c = C(R::Cloak, 1);
      letters.at(xx, y) = c;
    }
  }
  // Shadow, then rims.
  IndexedImage shadow = letters;
  Outline(shadow, C(R::Ink, 0));
  Outline(shadow, C(R::Ink, 0));
  for (int y = kH - 1; y >= 0; --y)
    for (int xx = kW - 1; xx >= 0; --xx)
      if (shadow.at(xx, y) != 0) img.set(xx + 2, y + 3, C(R::Night, 0));
  Outline(letters, C(R::Cloak, 0));
  Outline(letters, C(R::Ink, 0));
  Blit(img, letters, 0, 0);
}

// A menu word: `fill` letters with a dark rim. Returns its width.
int DrawWord(IndexedImage& img, const char* text, int x0, int y0, std::uint8_t top,
             std::uint8_t bottom, std::uint8_t rim) {
  IndexedImage w(int(std::strlen(text)) * 7 + 4, 10);
  int x = 1;
  for (const char* p = text; *p; ++p) {
    const char* const* rows = SmallRows(*p);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 6; ++c)
        if (rows[r][c] == '#') w.set(x + c, 1 + r, r < 4 ? top : bottom);
    x += 7;
  }
  Outline(w, rim);
  Blit(img, w, x0, y0);
  return x;
}

// ---- the landscape ----

std::uint8_t SkyAt(int x, int y) {
  // Bands from night overhead to the glow at the horizon, dithered between.
  static const std::uint8_t kBands[] = {C(R::Ink, 0),   C(R::Night, 0), C(R::Night, 1), C(R::Sky, 0),
                                        C(R::Sky, 1),   C(R::Sky, 2),   C(R::Sky, 3),   C(R::Sky, 4)};
  static const double kEdges[] = {0, 26, 58, 88, 112, 132, 148, 162};
  const int n = 8;
  const double t = y + (Bayer4(x, y) - 7.5) / 16.0 * 7.0;
  int band = 0;
  for (int k = 0; k < n; ++k)
    if (t >= kEdges[k]) band = k;
  return kBands[band];
}

// A ridge line: the height of the land at x.
double Ridge(double x, double base, double amp, double scale, std::uint32_t seed) {
  return base - amp * (Noise(x, 0, scale, seed) * 0.7 + Noise(x, 0, scale / 3, seed + 1) * 0.3);
}

void DrawHold(IndexedImage& img) {
  const std::uint8_t dark = C(R::Ink, 1), rim = C(R::Sky, 1), lamp = C(R::Amber, 1);
  // The crag.
  FillPolygon(img, {{188, 240}, {196, 176}, {206, 160}, {222, 150}, {250, 146}, {282, 150},
                    {296, 160}, {304, 178}, {312, 240}},
              C(R::Night, 0));
  // Curtain wall with battlements.
  FillRect(img, 210, 128, 84, 26, dark);
  for (int x = 210; x < 294; x += 6) FillRect(img, x, 124, 3, 4, dark);
  // Towers: left, keep, right.
  struct Tower {
    int x, w, top;
    bool roof;
  };
  const Tower towers[] = {{206, 14, 108, false}, {238, 26, 84, true}, {278, 16, 100, true}};
  for (const Tower& t : towers) {
    FillRect(img, t.x, t.top, t.w, 160 - t.top, dark);
    if (t.roof) {
      FillPolygon(img, {{t.x - 2.0, double(t.top)}, {t.x + t.w / 2.0, t.top - t.w * 1.1},
                        {t.x + t.w + 2.0, double(t.top)}},
                  dark);
      // The roof catches the last light on its left slope.
      Line(img, t.x - 1, t.top - 1, t.x + t.w / 2, int(t.top - t.w * 1.1) + 1, rim);
    } else {
      for (int x = t.x; x < t.x + t.w; x += 4) FillRect(img, x, t.top - 4, 2, 4, dark);
    }
    Line(img, t.x, t.top, t.x, 150, C(R::Night, 1));
  }
  // A banner on the keep.
  Line(img, 251, 55, 251, 46, dark);
  FillPolygon(img, {{252, 46}, {260, 48}, {252, 51}}, C(R::Cloak, 1));
  // Lit windows.
  const int windows[][2] = {{244, 100}, {256, 100}, {250, 116}, {212, 118}, {284, 112}, {230, 138},
                            {270, 138}, {262, 126}};
  for (const auto& w : windows) {
    img.set(w[0], w[1], lamp);
    img.set(w[0], w[1] + 1, C(R::Amber, 0));
  }
  img.set(245, 99, C(R::Amber, 2));
}

void DrawPines(IndexedImage& img, double x, double base, double h, std::uint8_t c) {
  for (int k = 0; k < 4; ++k) {
    const double top = base - h + k * h * 0.22;
    const double half = h * (0.16 + 0.07 * k);
    FillPolygon(img, {{x, top}, {x + half, top + h * 0.3}, {x - half, top + h * 0.3}}, c);
  }
  FillRect(img, int(x) - 1, int(base - h * 0.1), 2, int(h * 0.12) + 2, c);
}

void DrawLandscape(IndexedImage& img) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) img.at(x, y) = SkyAt(x, y);
  // Stars overhead.
  Rng rng(12);
  for (int k = 0; k < 60; ++k) {
    const int x = rng.Range(0, kW - 1), y = rng.Range(0, 80);
    const int bright = rng.Range(0, 9);
    img.at(x, y) = bright > 7 ? C(R::White, 0) : bright > 3 ? C(R::Night, 4) : C(R::Night, 3);
    if (bright == 9) {
      img.set(x - 1, y, C(R::Night, 3));
      img.set(x + 1, y, C(R::Night, 3));
      img.set(x, y - 1, C(R::Night, 3));
      img.set(x, y + 1, C(R::Night, 3));
    }
  }
  // A thin crescent moon.
  ForEllipse(kW, kH, 300, 16, 7, 7, [&](int x, int y, double u, double) {
    const double du = (x + 0.5 - 303) / 6.5, dv = (y + 0.5 - 14) / 6.5;
    if (du * du + dv * dv > 1.0) img.at(x, y) = u < -0.6 ? C(R::White, 0) : C(R::Amber, 2);
  });
  // Long thin clouds across the glow.
  for (int c = 0; c < 5; ++c) {
    const double cy = 96 + c * 11, cx = 40 + c * 61 % 260;
    const double len = 50 + (c * 37) % 40;
    ForEllipse(kW, kH, cx, cy, len, 2.2, [&](int x, int y, double, double v) {
      img.at(x, y) = v < -0.2 ? C(R::Sky, std::min(4, 2 + c / 2)) : C(R::Sky, std::max(0, c / 2));
    });
  }
  // Far hills, nearer hills.
  for (int x = 0; x < kW; ++x) {
    const int far = int(Ridge(x, 160, 26, 70, 3));
    for (int y = far; y < kH; ++y) img.at(x, y) = C(R::Night, 1);
    img.set(x, far, C(R::Night, 2));
  }
  for (int x = 0; x < kW; ++x) {
    const int nearRidge = int(Ridge(x, 182, 22, 55, 8));
    for (int y = nearRidge; y < kH; ++y) img.at(x, y) = C(R::Night, 0);
  }
  DrawHold(img);
  // A dark rise in the middle where the menu sits, pines on the left.
  for (int x = 0; x < kW; ++x) {
    const double d = (x - 158) / 110.0;
    const int top = int(122 + 70 * d * d + Noise(x, 0, 9, 4) * 3);
    for (int y = std::max(0, top); y < kH; ++y) img.at(x, y) = C(R::Ink, 1);
    if (top >= 0 && top < kH && x < 200) img.set(x, top, C(R::Night, 1));
  }
  DrawPines(img, 22, 178, 46, C(R::Ink, 1));
  DrawPines(img, 44, 186, 38, C(R::Ink, 1));
  DrawPines(img, 8, 190, 30, C(R::Ink, 0));
  DrawPines(img, 64, 196, 26, C(R::Ink, 0));
  // Foreground grass along the bottom.
  for (int x = 0; x < kW; x += 2) {
    const int h = 3 + int(Hash(x, 1, 9) % 6);
    Line(img, x, kH - 1, x + int(Hash(x, 2, 9) % 3) - 1, kH - 1 - h, C(R::Ink, 0));
  }
  // A lantern glow on the path up the rise.
  img.set(160, 214, C(R::Amber, 1));
}

}  // namespace

void DrawTitleSheet(IndexedImage& sheet) {
  IndexedImage pic(kW, kH);
  DrawLandscape(pic);
  DrawName(pic, "GLOAMHOLD", 43, 26);
  // The dim menu words, exactly under the bright ones: cool moonlit grey,
  // light enough to read against the hill, well below the amber of the
  // bright form.
  const std::uint8_t dimTop = C(R::Slate, 4), dimBottom = C(R::Iron, 2), dimRim = C(R::Ink, 0);
  DrawWord(pic, "START", 132 + 2, 133, dimTop, dimBottom, dimRim);
  DrawWord(pic, "OPTION", 126 + 4, 167, dimTop, dimBottom, dimRim);
  DrawWord(pic, "EXIT", 137 + 2, 197, dimTop, dimBottom, dimRim);
  Blit(sheet, pic, 0, 0);
  // The bright words, letters only, at the same places within their cells.
  const std::uint8_t top = C(R::Amber, 2), bottom = C(R::Amber, 1), rim = C(R::Cloak, 0);
  DrawWord(sheet, "START", 320 + 2, 0, top, bottom, rim);
  DrawWord(sheet, "OPTION", 320 + 4, 20, top, bottom, rim);
  DrawWord(sheet, "EXIT", 320 + 2, 30, top, bottom, rim);
}

}  // namespace assetgen::sheets
