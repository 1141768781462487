// The sprite sheets the build draws: each must have its exact size, be an
// 8-bit paletted bitmap sharing the one palette, and hold drawn pixels in
// every rectangle the game draws from it (an empty one is an invisible
// sprite). Left-facing rows must be their right-facing rows mirrored, since
// the game never flips, and overlay cells must leave room for what they lie
// over.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/asset_catalogue.h"
#include "app/sheet_ids.h"
#include "battle/monster_kinds.h"

namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Bitmap {
  bool parsed = false;
  int width = 0, height = 0, bits = 0, compression = -1;
  std::array<Rgb, 256> palette{};
  std::vector<std::uint8_t> pixels;  // top row first
  std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + std::size_t(i)];
  return v;
}

Bitmap ReadBmp(const std::string& path) {
  Bitmap bmp;
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return bmp;
  const std::uint32_t offset = Le(b, 10, 4);
  const std::uint32_t header = Le(b, 14, 4);
  bmp.width = int(Le(b, 18, 4));
  const int h = int(std::int32_t(Le(b, 22, 4)));
  bmp.height = h < 0 ? -h : h;
  bmp.bits = int(Le(b, 28, 2));
  bmp.compression = int(Le(b, 30, 4));
  if (bmp.bits != 8 || bmp.compression != 0 || bmp.width <= 0) return bmp;
  std::uint32_t colours = Le(b, 46, 4);
  if (colours == 0) colours = 256;
  for (std::uint32_t i = 0; i < colours && i < 256; ++i) {
    const std::size_t p = 14 + header + 4 * i;
    bmp.palette[i] = {b[p + 2], b[p + 1], b[p]};
  }
  const std::size_t stride = (std::size_t(bmp.width) + 3) & ~std::size_t(3);
  if (b.size() < offset + stride * bmp.height) return bmp;
  bmp.pixels.resize(std::size_t(bmp.width) * bmp.height);
  for (int y = 0; y < bmp.height; ++y) {
    const int row = h > 0 ? bmp.height - 1 - y : y;  // bottom-up unless the height is negative
    for (int x = 0; x < bmp.width; ++x)
      bmp.pixels[std::size_t(y) * bmp.width + x] = b[offset + stride * row + x];
  }
  bmp.parsed = true;
  return bmp;
}

const Bitmap& Sheet(int id) {
  static std::map<int, Bitmap> cache;
  auto it = cache.find(id);
  if (it == cache.end())
    it = cache.emplace(id, ReadBmp(std::string(GH_ASSET_DIR) + "/sheet-" + std::to_string(id) + ".bmp"))
             .first;
  return it->second;
}

struct Rect {
  int x, y, w, h;
};

int Drawn(const Bitmap& s, Rect r) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += s.at(x, y) != 0;
  return n;
}

// ---- sizes and palette ----

struct SheetSize {
  int id, width, height;
};

const SheetSize kSheets[] = {
    {105, 320, 240}, {112, 480, 1280}, {113, 320, 100}, {114, 500, 320}, {115, 800, 640},
    {116, 480, 240}, {117, 900, 900},  {118, 56, 24},   {119, 640, 640}, {120, 440, 240},
    {121, 1000, 560}, {146, 1000, 560}, {147, 1000, 560}, {148, 48, 48},
};

TEST(AssetSheets, EverySheetOfTheCatalogueHasItsSizeHere) {
  std::set<int> listed, sized;
  for (const gh::CatalogueSheet& s : gh::SheetCatalogue()) listed.insert(s.id);
  for (const SheetSize& c : kSheets) sized.insert(c.id);
  EXPECT_EQ(sized, listed);
}

TEST(AssetSheets, EverySheetIsAnEightBitBitmapOfItsSizeSharingOnePalette) {
  const Bitmap& first = Sheet(kSheets[0].id);
  for (const SheetSize& c : kSheets) {
    SCOPED_TRACE("sheet " + std::to_string(c.id));
    const Bitmap& s = Sheet(c.id);
    ASSERT_TRUE(s.parsed) << "bits " << s.bits << ", compression " << s.compression;
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.palette[0], (Rgb{0, 0, 0})) << "index 0 must be the transparent black";
    std::set<int> used;
    for (std::uint8_t p : s.pixels) used.insert(p);
    EXPECT_LE(used.size(), 128u);
    for (int i : used) {
      if (i == 0) continue;
      const Rgb& col = s.palette[i];
      // Dark tones must survive 16-bit colour and never read as transparent.
      EXPECT_TRUE(col.r >= 8 && col.g >= 8 && col.b >= 8)
          << "index " << i << " is (" << col.r << ", " << col.g << ", " << col.b << ")";
    }
    EXPECT_EQ(s.palette, first.palette) << "every sheet shares the one palette";
  }
}

// ---- every rectangle the game draws ----

// A block of cells: `cols` x `rows` cells of w x h, stepping dx and dy.
struct Block {
  const char* what;
  int sheet;
  int x, y, w, h;
  int cols = 1, dx = 0, rows = 1, dy = 0;
};

const Block kDrawn[] = {
    // 105: companion, crystal, its briefing icon.
    {"companion", 105, 0, 0, 24, 24},
    {"companion outlined", 105, 24, 0, 24, 24},
    {"crystal shimmer", 105, 0, 40, 40, 80, 6, 40},
    {"crystal breaking", 105, 0, 120, 40, 80, 6, 40},
    {"crystal icon", 105, 0, 40, 40, 36},
    // 112: cursors, slider, bolt and its effects.
    {"aim cursor", 112, 0, 0, 16, 16},
    {"pointer cursor", 112, 48, 0, 16, 16},
    {"slot-pick cursor", 112, 48, 16, 16, 16},
    {"slider minus", 112, 112, 0, 8, 16},
    {"slider plus", 112, 120, 0, 8, 16},
    {"slider track", 112, 128, 0, 16, 16},
    {"slider knob", 112, 144, 0, 16, 16},
    {"bolt and fizzle", 112, 0, 16, 8, 8, 4, 8},
    {"bolt shadow", 112, 40, 16, 8, 8},
    {"bolt impact", 112, 0, 64, 16, 16, 3, 16},
    // 113: ground decals.
    {"ground decal", 113, 0, 0, 80, 80, 4, 80},
    // 114: swatches, frames, icons, windows.
    {"dark slot ground", 114, 0, 0, 16, 16},
    {"slot frame", 114, 16, 0, 16, 16},
    {"reload glow", 114, 32, 0, 16, 16},
    {"reload shade", 114, 48, 0, 16, 16},
    {"picked highlight", 114, 80, 0, 16, 16},
    {"magic stone and outline", 114, 112, 0, 16, 16, 1, 0, 2, 16},
    {"skill bolt", 114, 0, 16, 16, 16},
    {"skill slide", 114, 16, 48, 16, 16},
    {"parchment", 114, 320, 0, 112, 160},
    {"tabs", 114, 272, 0, 16, 16, 2, 16, 2, 16},
    {"stat icons", 114, 304, 16, 16, 16, 1, 0, 3, 16},
    {"status slot frame", 114, 288, 32, 16, 16},
    {"link slot frame", 114, 256, 32, 16, 16},
    {"skill slot backing", 114, 256, 16, 16, 16},
    {"bin", 114, 288, 80, 16, 16},
    {"empty equipment slots", 114, 256, 48, 16, 16, 3, 16, 2, 16},
    {"empty necklace and ornament slots", 114, 240, 48, 16, 16, 1, 0, 2, 16},
    {"bag frames", 114, 0, 96, 80, 80, 4, 80},
    {"stone", 114, 0, 176, 16, 16, 1, 0, 2, 16},
    {"coins", 114, 32, 176, 16, 16, 7, 16, 2, 16},
    {"weapons", 114, 192, 176, 16, 16, 4, 16, 2, 16},
    {"bottles", 114, 144, 208, 16, 16, 3, 16, 2, 16},
    {"necklace", 114, 240, 208, 16, 16, 1, 0, 2, 16},
    {"armour, rings, tome", 114, 192, 240, 16, 16, 7, 16, 2, 16},
    // 115: the heroine.
    {"heroine standing", 115, 0, 0, 32, 40, 6, 32, 8, 40},
    {"heroine walking", 115, 0, 320, 32, 40, 6, 32, 8, 40},
    {"heroine aiming, standing body", 115, 224, 0, 32, 40, 1, 0, 8, 40},
    {"heroine aiming, walking body", 115, 288, 0, 32, 40, 6, 32, 8, 40},
    {"heroine aiming overlay", 115, 480, 0, 32, 40, 6, 32, 8, 40},
    {"heroine sliding", 115, 192, 320, 32, 40, 6, 32, 8, 40},
    {"heroine falling and fallen", 115, 672, 0, 32, 40, 4, 32},
    // 116: the portrait.
    {"portrait", 116, 0, 0, 110, 240},
    // 117: the brute's tongue (its own cells come from its row of kMonsterKinds).
    {"tongue wrap, back", 117, 578, 0, 18, 32},
    {"tongue wrap, front", 117, 560, 0, 18, 32},
    {"tongue segment 0", 117, 336, 448, 32, 26},
    {"tongue tip 0", 117, 336, 474, 32, 26},
    {"tongue segment 1", 117, 336, 504, 32, 16},
    {"tongue tip 1", 117, 336, 520, 32, 24},
    {"tongue segment 2", 117, 336, 560, 32, 16},
    {"tongue tip 2", 117, 336, 576, 32, 24},
    {"tongue segment 3", 117, 336, 616, 32, 16},
    {"tongue tip 3", 117, 336, 632, 32, 24},
    {"tongue segment 4", 117, 336, 672, 32, 26},
    {"tongue tip 4", 117, 336, 698, 32, 26},
    {"tongue segment 5", 117, 336, 728, 32, 16},
    {"tongue tip 5", 117, 336, 744, 32, 24},
    {"tongue segment 6", 117, 336, 784, 32, 16},
    {"tongue tip 6", 117, 336, 800, 32, 24},
    {"tongue segment 7", 117, 336, 840, 32, 16},
    {"tongue tip 7", 117, 336, 856, 32, 24},
    // 118: shadows.
    {"large shadow", 118, 0, 0, 24, 24},
    {"medium shadow", 118, 24, 0, 16, 16},
    {"small shadow", 118, 40, 0, 8, 8},
    // 120: the title.
    {"title picture", 120, 0, 0, 320, 240},
    {"bright START", 120, 320, 0, 76, 10},
    {"bright OPTION", 120, 320, 20, 58, 10},
    {"bright EXIT", 120, 320, 30, 40, 10},
    // 121: the failure pictures.
    {"failure front layers", 121, 0, 0, 320, 240, 3, 320},
    {"failure back layers", 121, 0, 280, 256, 280, 3, 256},
};

// The cells a kind of monster is drawn from, as its row of the monster table
// names them: standing and walking (six pictures, eight facings), the swing's
// four, climbing out (five, and back along the same row), the two of the
// fall, the briefing's icon and a grabber's open mouth.
std::vector<Block> MonsterBlocks() {
  std::vector<Block> blocks;
  for (const gh::MonsterKind& k : gh::kMonsterKinds) {
    const gh::Look& l = k.look;
    const int c = l.cell;
    blocks.push_back({k.name, l.sheet, 0, 0, c, c, 6, c, 8, c});
    blocks.push_back({k.name, l.sheet, 0, 8 * c, c, c, 6, c, 8, c});
    blocks.push_back({k.name, l.sheet, 6 * c, 0, c, c, 4, c, 8, c});
    blocks.push_back({k.name, l.sheet, 10 * c, l.emergeRow * c, c, c, 5, c});
    blocks.push_back({k.name, l.sheet, l.fallen.col * c, l.fallen.row * c, c, c, 2, c});
    blocks.push_back({k.name, l.sheet, l.icon.col * c, l.icon.row * c, c, c});
    if (k.grab)
      blocks.push_back({k.name, l.sheet, l.windUp.col * c, l.windUp.row * c, c, c, 1, 0, 8, c});
  }
  return blocks;
}

TEST(AssetSheets, EveryDrawnSheetOfTheCatalogueHasItsRectanglesHere) {
  std::set<int> listed;
  for (const Block& b : kDrawn) listed.insert(b.sheet);
  for (const Block& b : MonsterBlocks()) listed.insert(b.sheet);
  for (const gh::CatalogueSheet& s : gh::SheetCatalogue()) {
    // The window's icon is drawn by the desktop; the spare event sheets never.
    if (s.load == gh::AssetLoad::Never || s.id == gh::SheetWindowIcon) continue;
    EXPECT_TRUE(listed.count(s.id)) << "no rectangle of sheet " << s.id << " is checked";
  }
}

TEST(AssetSheets, EveryRectangleTheGameDrawsHoldsDrawnPixels) {
  std::vector<Block> blocks(std::begin(kDrawn), std::end(kDrawn));
  for (const Block& b : MonsterBlocks()) blocks.push_back(b);
  for (const Block& b : blocks) {
    const Bitmap& s = Sheet(b.sheet);
    ASSERT_TRUE(s.parsed) << b.what;
    for (int r = 0; r < b.rows; ++r) {
      for (int c = 0; c < b.cols; ++c) {
        const Rect rect{b.x + c * b.dx, b.y + r * b.dy, b.w, b.h};
        ASSERT_LE(rect.x + rect.w, s.width) << b.what;
        ASSERT_LE(rect.y + rect.h, s.height) << b.what;
        EXPECT_GT(Drawn(s, rect), 0) << b.what << " cell (" << rect.x << ", " << rect.y << ") of sheet "
                                     << b.sheet << " is empty";
      }
    }
  }
}

// ---- mirrored rows ----

// A block whose left-facing rows (1, 2, 3) are its right-facing rows (7, 6,
// 5) flipped about the cell's centre and moved `shift` pixels right, which
// keeps the figure on its ground point.
struct Mirrored {
  const char* what;
  int sheet;
  int x, y, w, h, cols, shift;
};

const Mirrored kMirrored[] = {
    {"heroine standing", 115, 0, 0, 32, 40, 6, 0},
    {"heroine walking", 115, 0, 320, 32, 40, 6, 0},
    {"heroine aiming, standing body", 115, 224, 0, 32, 40, 1, 0},
    {"heroine aiming, walking body", 115, 288, 0, 32, 40, 6, 0},
    {"heroine aiming overlay", 115, 480, 0, 32, 40, 6, 0},
    {"heroine sliding", 115, 192, 320, 32, 40, 6, 0},
    {"serpent standing", 119, 0, 0, 40, 40, 6, -4},
    {"serpent slithering", 119, 0, 320, 40, 40, 6, -4},
    {"serpent strike", 119, 240, 0, 40, 40, 4, -4},
    {"brute standing", 117, 0, 0, 56, 56, 6, 2},
    {"brute walking", 117, 0, 448, 56, 56, 6, 2},
    {"brute swing", 117, 336, 0, 56, 56, 4, 2},
    {"brute grab", 117, 392, 448, 56, 56, 1, 2},
};

TEST(AssetSheets, LeftFacingRowsAreTheRightFacingRowsMirrored) {
  const int pairs[3][2] = {{1, 7}, {2, 6}, {3, 5}};
  for (const Mirrored& m : kMirrored) {
    const Bitmap& s = Sheet(m.sheet);
    ASSERT_TRUE(s.parsed) << m.what;
    for (const auto& p : pairs) {
      for (int c = 0; c < m.cols; ++c) {
        const int cx = m.x + c * m.w;
        const int left = m.y + p[0] * m.h, right = m.y + p[1] * m.h;
        int wrong = 0;
        for (int y = 0; y < m.h; ++y) {
          for (int x = 0; x < m.w; ++x) {
            const int from = m.w - 1 - x + m.shift;
            const std::uint8_t want = from >= 0 && from < m.w ? s.at(cx + from, right + y) : 0;
            wrong += s.at(cx + x, left + y) != want;
          }
        }
        EXPECT_EQ(wrong, 0) << m.what << ", frame " << c << ": facing " << p[0]
                            << " is not facing " << p[1] << " mirrored";
      }
    }
    // A mirror of two empty cells would pass; the right-facing row must be drawn.
    EXPECT_GT(Drawn(s, {m.x, m.y + 6 * m.h, m.w, m.h}), 0) << m.what;
  }
}

// ---- overlays, frames and fills ----

double BlackShare(const Bitmap& s, Rect r) {
  return 1.0 - double(Drawn(s, r)) / double(r.w * r.h);
}

TEST(AssetSheets, OverlaysLeaveWhatTheyLieOverVisible) {
  struct Case {
    const char* what;
    int sheet;
    Rect r;
    double minBlack;
  };
  const Case cases[] = {
      // The raised staff laid over the aiming body: the arm and staff only.
      {"aiming overlay, facing 0", 115, {480, 0, 32, 40}, 0.75},
      {"aiming overlay, facing 6", 115, {480, 240, 32, 40}, 0.75},
      // The tongue's front coils, with gaps for the heroine.
      {"tongue wrap front", 117, {560, 0, 18, 32}, 0.4},
      // Frames drawn under or over icons: border only.
      {"slot frame middle", 114, {20, 4, 8, 8}, 1.0},
      {"status slot frame middle", 114, {292, 36, 8, 8}, 1.0},
      {"link slot frame middle", 114, {260, 36, 8, 8}, 1.0},
      // The failure frame's opening over the picture.
      {"failure frame opening", 121, {96, 40, 128, 120}, 1.0},
      // The bright title words are letters on black.
      {"bright START", 120, {320, 0, 76, 10}, 0.4},
  };
  for (const Case& c : cases) {
    const Bitmap& s = Sheet(c.sheet);
    ASSERT_TRUE(s.parsed) << c.what;
    EXPECT_GE(BlackShare(s, c.r), c.minBlack) << c.what;
  }
}

// While a monster climbs out, the game draws its standing picture and lays
// the digging pictures (all but the first) over it: they must be a hole and
// flying earth, not a block that hides the monster.
TEST(AssetSheets, DiggingPicturesLeaveTheRisingMonsterVisible) {
  struct Case {
    const char* what;
    int sheet;
    Rect body;
    int x, y;  // the first digging picture; the rest follow to the right
  };
  const Case cases[] = {
      {"serpent", 119, {0, 0, 40, 40}, 400, 40},
      {"brute", 117, {0, 0, 56, 56}, 560, 112},
  };
  for (const Case& c : cases) {
    const Bitmap& s = Sheet(c.sheet);
    ASSERT_TRUE(s.parsed) << c.what;
    for (int f = 1; f <= 4; ++f) {
      const int ox = c.x + f * c.body.w;
      int body = 0, hidden = 0;
      for (int y = 0; y < c.body.h; ++y) {
        for (int x = 0; x < c.body.w; ++x) {
          if (s.at(c.body.x + x, c.body.y + y) == 0) continue;
          ++body;
          hidden += s.at(ox + x, c.y + y) != 0;
        }
      }
      ASSERT_GT(body, 0) << c.what;
      EXPECT_LE(double(hidden) / body, 0.65) << c.what << ": digging picture " << f
                                             << " hides most of the body";
    }
  }
}

TEST(AssetSheets, WindowsAndSwatchesAreSolidWhereTheGameNeedsThem) {
  const Bitmap& ui = Sheet(114);
  ASSERT_TRUE(ui.parsed);
  // Hit-tested as whole rectangles.
  EXPECT_EQ(BlackShare(ui, {320, 0, 112, 160}), 0.0) << "parchment";
  for (int k = 0; k < 4; ++k) EXPECT_EQ(BlackShare(ui, {80 * k, 96, 80, 80}), 0.0) << "bag frame " << k;
  // The reload shade is drawn a row at a time from the top: one even colour.
  const std::uint8_t shade = ui.at(48, 0);
  EXPECT_NE(shade, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 48; x < 64; ++x) ASSERT_EQ(ui.at(x, y), shade) << "reload shade at " << x << ", " << y;
  // The dark slot ground is inset so the frame under it still shows.
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(ui.at(k, 0), 0);
    EXPECT_EQ(ui.at(0, k), 0);
  }
  // Every cursor's hot spot, pixel (2, 4), lies on the drawn shape.
  const Bitmap& fx = Sheet(112);
  ASSERT_TRUE(fx.parsed);
  for (Rect c : {Rect{0, 0, 16, 16}, Rect{48, 0, 16, 16}, Rect{48, 16, 16, 16}})
    EXPECT_NE(fx.at(c.x + 2, c.y + 4), 0) << "cursor at (" << c.x << ", " << c.y << ")";
}

TEST(AssetSheets, ItemOutlinesAddARingAroundTheWholeIcon) {
  struct Icon {
    int x, y;
  };
  std::vector<Icon> icons = {{112, 0}, {0, 176}, {240, 208}};
  for (int k = 0; k < 7; ++k) icons.push_back({32 + 16 * k, 176});
  for (int k = 0; k < 4; ++k) icons.push_back({192 + 16 * k, 176});
  for (int k = 0; k < 3; ++k) icons.push_back({144 + 16 * k, 208});
  for (int k = 0; k < 7; ++k) icons.push_back({192 + 16 * k, 240});
  const Bitmap& ui = Sheet(114);
  ASSERT_TRUE(ui.parsed);
  for (const Icon& i : icons) {
    SCOPED_TRACE("icon at (" + std::to_string(i.x) + ", " + std::to_string(i.y) + ")");
    int added = 0, changed = 0, margin = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const std::uint8_t icon = ui.at(i.x + x, i.y + y), ring = ui.at(i.x + x, i.y + 16 + y);
        if (icon != 0 && ring != icon) ++changed;
        if (icon == 0 && ring != 0) {
          ++added;
          const Rgb& c = ui.palette[ring];
          EXPECT_TRUE(c.g > c.r + 60 && c.g > c.b + 60) << "the ring is green";
        }
        if ((x == 0 || y == 0 || x == 15 || y == 15) && icon != 0) ++margin;
      }
    }
    EXPECT_EQ(changed, 0) << "the outlined version keeps the icon";
    EXPECT_GT(added, 8) << "the outlined version adds a ring";
    EXPECT_EQ(margin, 0) << "the icon leaves a one-pixel margin for the ring";
  }
}

// The title's menu words as a player reads them: the dim form painted in the
// picture stands out from the hill behind it (a contrast of at least 3 : 1),
// and the bright form laid over it while pointed at is clearly brighter still.
TEST(AssetSheets, TitleWordsReadAgainstTheHillAndBrightenWhenPointedAt) {
  auto luminance = [](Rgb c) {
    auto linear = [](int v) {
      const double s = v / 255.0;
      return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  };
  auto contrast = [](double lighter, double darker) { return (lighter + 0.05) / (darker + 0.05); };
  struct Word {
    const char* what;
    Rect bright;  // its cell beside the picture
    int x, y;     // where the game lays the cell over the picture
  };
  const Word words[] = {
      {"START", {320, 0, 76, 10}, 132, 133},
      {"OPTION", {320, 20, 58, 10}, 126, 167},
      {"EXIT", {320, 30, 40, 10}, 137, 197},
  };
  const Bitmap& s = Sheet(120);
  ASSERT_TRUE(s.parsed);
  for (const Word& w : words) {
    // Letters are the light pixels of the bright cell (its rim is dark); the
    // dim letters lie exactly under them. What is behind is the picture
    // around the word beyond the cell's drawn pixels and the rim.
    auto cellAt = [&](int x, int y) {
      const int cx = x - w.x, cy = y - w.y;
      return cx >= 0 && cy >= 0 && cx < w.bright.w && cy < w.bright.h
                 ? s.at(w.bright.x + cx, w.bright.y + cy)
                 : std::uint8_t{0};
    };
    double bright = 0, dim = 0, behind = 0;
    int letters = 0, around = 0;
    for (int y = w.y - 4; y < w.y + w.bright.h + 4; ++y) {
      for (int x = w.x - 4; x < w.x + w.bright.w + 4; ++x) {
        const double pictureLum = luminance(s.palette[s.at(x, y)]);
        const std::uint8_t cell = cellAt(x, y);
        if (cell != 0 && luminance(s.palette[cell]) > 0.3) {
          bright += luminance(s.palette[cell]);
          dim += pictureLum;
          ++letters;
        }
        bool nearWord = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) nearWord = nearWord || cellAt(x + dx, y + dy) != 0;
        if (!nearWord) {
          behind += pictureLum;
          ++around;
        }
      }
    }
    ASSERT_GT(letters, 30) << w.what;
    ASSERT_GT(around, 100) << w.what;
    bright /= letters;
    dim /= letters;
    behind /= around;
    EXPECT_GE(contrast(dim, behind), 3.0) << w.what << ": the dim word against the hill";
    EXPECT_GE(contrast(bright, dim), 1.5) << w.what << ": the bright word over the dim one";
  }
}

// A fallen monster lies in its last dying picture for 900 frames: it must
// read as dead at a glance beside the living ones. For every base sheet of
// the monster table: lying (wider than tall), drained of colour and darker
// than its standing picture, and none of the gold of the eyes left on it.
TEST(AssetSheets, FallenMonstersLieGreyedWithoutEyes) {
  const std::vector<Rgb> eyeGold = {{112, 70, 22}, {172, 120, 32}, {232, 182, 52}, {255, 232, 122}};
  struct Look {
    double saturation = 0, brightness = 0;
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    int eyePixels = 0;
  };
  auto look = [&](const Bitmap& s, Rect r) {
    Look l;
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) {
        if (s.at(x, y) == 0) continue;
        const Rgb c = s.palette[s.at(x, y)];
        const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        l.saturation += hi > 0 ? double(hi - lo) / hi : 0;
        l.brightness += (c.r + c.g + c.b) / 3.0;
        l.left = std::min(l.left, x), l.right = std::max(l.right, x);
        l.top = std::min(l.top, y), l.bottom = std::max(l.bottom, y);
        l.eyePixels += std::count(eyeGold.begin(), eyeGold.end(), c) > 0;
        ++n;
      }
    }
    if (n > 0) l.saturation /= n, l.brightness /= n;
    return l;
  };
  std::set<int> seen;
  for (const gh::MonsterKind& k : gh::kMonsterKinds) {
    const gh::Look& l = k.look;
    if (!seen.insert(l.sheet).second) continue;  // a colour variant of a sheet already seen
    const Bitmap& s = Sheet(l.sheet);
    ASSERT_TRUE(s.parsed) << k.name;
    const Look alive = look(s, {0, 0, l.cell, l.cell});
    // The second picture of the fall is the one it lies in.
    const Look fallen = look(s, {(l.fallen.col + 1) * l.cell, l.fallen.row * l.cell, l.cell, l.cell});
    ASSERT_GT(fallen.right, fallen.left) << k.name;
    EXPECT_GT(alive.eyePixels, 0) << k.name << ": the standing picture has eyes to lose";
    EXPECT_EQ(fallen.eyePixels, 0) << k.name;
    EXPECT_LT(fallen.saturation, alive.saturation / 2) << k.name;
    EXPECT_LT(fallen.brightness, alive.brightness) << k.name;
    EXPECT_LT(fallen.bottom - fallen.top, fallen.right - fallen.left) << k.name << " lies down";
  }
}

}  // namespace
