// Japanese text: drawn sharp (no in-between colours), inside its box only,
// formatted printf-style, in the face and size that are set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/backends.h"
#include "platform/common/text.h"
#include "platform/platform.h"

namespace gh {
namespace {

struct Lit {
  int count = 0;
  int x1 = kScreenWidth, y1 = kScreenHeight, x2 = -1, y2 = -1;
  std::vector<bool> mask = std::vector<bool>(std::size_t(kScreenWidth) * kScreenHeight);
};

Lit LitPixels(const DeveloperHooks& p, Rgb background) {
  Lit lit;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      if (PixelAt(p, x, y) == background) continue;
      ++lit.count;
      lit.mask[std::size_t(y) * kScreenWidth + std::size_t(x)] = true;
      lit.x1 = std::min(lit.x1, x);
      lit.y1 = std::min(lit.y1, y);
      lit.x2 = std::max(lit.x2, x);
      lit.y2 = std::max(lit.y2, y);
    }
  return lit;
}

class TextTest : public ::testing::Test {
 protected:
  std::unique_ptr<Backend> p = CreateHeadlessPlatform(HeadlessOptions{});
};

TEST_F(TextTest, JapaneseIsDrawnSharpInsideItsBox) {
  p->SetFontSize(30);
  p->DrawText(80, 80, Platform::MakeColor(190, 190, 190), "任務失敗");
  const Lit lit = LitPixels(*p, {0, 0, 0});
  EXPECT_GT(lit.count, 200);
  // Four full-width characters of 30 pixels from (80, 80).
  EXPECT_GE(lit.x1, 80);
  EXPECT_GE(lit.y1, 80);
  EXPECT_LE(lit.x2, 80 + 4 * 30 + 4);
  EXPECT_LE(lit.y2, 80 + 40);
  EXPECT_GT(lit.x2 - lit.x1, 3 * 30);  // all four were drawn
  // No anti-aliasing: every lit pixel is the text colour itself.
  for (int y = lit.y1; y <= lit.y2; ++y)
    for (int x = lit.x1; x <= lit.x2; ++x) {
      const Rgb c = PixelAt(*p, x, y);
      if (!(c == Rgb{0, 0, 0})) {
        ASSERT_EQ(c, (Rgb{189, 190, 189})) << x << "," << y;
      }
    }
}

TEST_F(TextTest, FormatSizeAndFaceChangeWhatIsDrawn) {
  auto draw = [&](int size, const char* face, const char* format, int value) {
    p->ClearScreen();
    p->SetFontSize(size);
    p->SetFontFace(face, -1);
    p->DrawText(10, 10, 0xFFFFFF, format, value);
    return LitPixels(*p, {0, 0, 0});
  };
  const Lit small = draw(10, "ゴシック", "WAVE %d/5", 3);
  const Lit large = draw(24, "ゴシック", "WAVE %d/5", 3);
  const Lit other = draw(24, "ゴシック", "WAVE %d/5", 4);
  const Lit mincho = draw(24, "ＭＳ 明朝", "WAVE %d/5", 3);
  ASSERT_GT(small.count, 0);
  EXPECT_LT(small.x2 - small.x1, large.x2 - large.x1);
  EXPECT_LT(small.y2 - small.y1, large.y2 - large.y1);
  EXPECT_NE(large.mask, other.mask);   // the number was formatted in
  EXPECT_NE(large.mask, mincho.mask);  // the mincho face is its own font
  // Drawing the same label again (from the cache) gives the same pixels.
  EXPECT_EQ(draw(24, "ゴシック", "WAVE %d/5", 3).mask, large.mask);
}

TEST_F(TextTest, TextBlendsAndClips) {
  p->DrawBox(0, 0, kScreenWidth, kScreenHeight, 0xFFFFFF, 1);
  p->SetFontSize(16);
  p->SetBlendMode(1, 128);
  p->DrawText(5, 5, 0x000000, "停止 Pause");
  const Lit lit = LitPixels(*p, {255, 255, 255});
  ASSERT_GT(lit.count, 0);
  for (int y = lit.y1; y <= lit.y2; ++y)
    for (int x = lit.x1; x <= lit.x2; ++x) {
      const Rgb c = PixelAt(*p, x, y);
      if (!(c == Rgb{255, 255, 255})) {
        ASSERT_EQ(c, (Rgb{123, 125, 123}));
      }
    }

  p->ClearScreen();
  p->SetBlendMode(0, 255);
  p->SetClipRect(0, 0, 20, 240);
  p->DrawText(10, 10, 0xFFFFFF, "MISSION COMPLETE");
  const Lit clipped = LitPixels(*p, {0, 0, 0});
  EXPECT_GT(clipped.count, 0);
  EXPECT_LT(clipped.x2, 20);
  p->DrawText(-400, -400, 0xFFFFFF, "far away");
  p->DrawText(10, 10, 0xFFFFFF, "%s", "");
  EXPECT_EQ(LitPixels(*p, {0, 0, 0}).count, clipped.count);
}

// A small hand-made table: one face at one size, ascent 5, lines of 7 rows.
//   'A' 3 x 3 at (0, 2), advance 4     'j' 2 x 4 at (-1, 3): below the line
//   'T' 3 x 1 at (0, 0), advance 4     ' ' blank, advance 2
// Pictures are bit strings, rows running on without padding.
constexpr std::uint8_t kFixtureBits[] = {
    0b01011110, 0b10000000,  // A: .#. ### #.#  (9 bits)
    0b11100000,              // T: ###
    0b01010111, 0b00000000,  // j: .# .# .# ##  (8 bits)
};
constexpr BakedGlyph kFixtureGlyphs[] = {
    {U' ', 0, 0, 0, 0, 2, 0},
    {U'A', 0, 2, 3, 3, 4, 0},
    {U'T', 0, 0, 3, 1, 4, 2},
    {U'j', -1, 3, 2, 4, 2, 3},
};
constexpr BakedFont kFixtureFonts[] = {
    {0, 8, 5, 7, kFixtureGlyphs, 4, kFixtureBits},
    {1, 20, 15, 20, kFixtureGlyphs, 4, kFixtureBits},
};

// The mask as rows of '.' and '#', with where its top-left lies.
std::string Art(const TextMask& m) {
  std::string art = "at " + std::to_string(m.x) + "," + std::to_string(m.y) + "\n";
  for (int y = 0; y < m.h; ++y) {
    for (int x = 0; x < m.w; ++x) art += m.bits[std::size_t(y) * std::size_t(m.w) + std::size_t(x)] ? '#' : '.';
    art += '\n';
  }
  return art;
}

TEST(BakedText, LinesAreSetFromTheTableOnTheBaseline) {
  TextRenderer text(BakedFonts{kFixtureFonts, 2});
  struct Case {
    const char* line;
    bool bold;
    const char* art;
  };
  const Case cases[] = {
      // Pen moves by each advance; the line is 7 rows whatever the glyphs.
      {"AT", false,
       "at 0,0\n"
       "....###.\n"
       "........\n"
       ".#......\n"
       "###.....\n"
       "#.#.....\n"
       "........\n"
       "........\n"},
      // A glyph left of the pen and below the line widens and deepens the
      // mask, which then starts left of the point the text is drawn at.
      {"j A", false,
       "at -1,0\n"
       ".........\n"
       ".........\n"
       "......#..\n"
       ".#...###.\n"
       ".#...#.#.\n"
       ".#.......\n"
       "##.......\n"},
      // Bold draws each glyph again a pixel to the right.
      {"T", true,
       "at 0,0\n"
       "####\n"
       "....\n"
       "....\n"
       "....\n"
       "....\n"
       "....\n"
       "....\n"},
  };
  for (const Case& c : cases) {
    TextMask mask;
    ASSERT_TRUE(text.Render(c.line, 8, FontFace::Gothic, c.bold, mask)) << c.line;
    EXPECT_EQ(Art(mask), c.art) << c.line;
  }
  TextMask mask;
  EXPECT_FALSE(text.Render("  ", 8, FontFace::Gothic, false, mask));  // no ink
  EXPECT_FALSE(text.Render("", 8, FontFace::Gothic, false, mask));
}

TEST(BakedText, EachSizeAndFaceFindsItsTable) {
  TextRenderer text(BakedFonts{kFixtureFonts, 2});
  EXPECT_EQ(text.FontFor(8, FontFace::Gothic), &kFixtureFonts[0]);
  EXPECT_EQ(text.FontFor(30, FontFace::Gothic), &kFixtureFonts[0]);  // the largest below
  EXPECT_EQ(text.FontFor(4, FontFace::Mincho), &kFixtureFonts[1]);   // the smallest above
  EXPECT_EQ(text.FontFor(20, FontFace::Mincho), &kFixtureFonts[1]);
  TextRenderer none(BakedFonts{nullptr, 0});
  TextMask mask;
  EXPECT_EQ(none.FontFor(10, FontFace::Gothic), nullptr);
  EXPECT_FALSE(none.Render("A", 10, FontFace::Gothic, false, mask));
}

// A character the tables lack (or a byte that is not UTF-8) is a box, named
// once on stderr, and the text around it is drawn as usual.
TEST(BakedText, MissingCharactersAreBoxesReportedOnce) {
  TextRenderer text(BakedFonts{kFixtureFonts, 2});
  TextMask mask;
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(text.Render("A\xE2\x98\x83T", 8, FontFace::Gothic, false, mask));  // U+2603
  const std::string first = Art(mask);
  ASSERT_TRUE(text.Render("\xE2\x98\x83\xE2\x98\x83", 8, FontFace::Gothic, false, mask));
  ASSERT_TRUE(text.Render("A\xFF", 8, FontFace::Gothic, false, mask));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(first,
            "at 0,0\n"
            "....###.###.\n"
            "....#.#.....\n"
            ".#..#.#.....\n"
            "###.#.#.....\n"
            "#.#.###.....\n"
            "............\n"
            "............\n");
  EXPECT_EQ(err,
            "gloamhold: no glyph for U+2603 in the gothic face at 8 pixels; drawn as a box\n"
            "gloamhold: no glyph for U+FFFD in the gothic face at 8 pixels; drawn as a box\n");
  EXPECT_EQ(TextRenderer::FirstMissing(kFixtureFonts[0], "jAT"), 0u);
  EXPECT_EQ(TextRenderer::FirstMissing(kFixtureFonts[0], "jAx"), U'x');
  EXPECT_EQ(TextRenderer::FirstMissing(kFixtureFonts[0], "A\xC3"), 0xFFFDu);
}

// The ink of a mask, cropped to its bounds, as rows of '.' and '#'.
std::string InkArt(const TextMask& m) {
  int x1 = m.w, y1 = m.h, x2 = -1, y2 = -1;
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.bits[std::size_t(y) * std::size_t(m.w) + std::size_t(x)]) {
        x1 = std::min(x1, x), x2 = std::max(x2, x);
        y1 = std::min(y1, y), y2 = std::max(y2, y);
      }
  std::string art;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) art += m.bits[std::size_t(y) * std::size_t(m.w) + std::size_t(x)] ? '#' : '.';
    art += '\n';
  }
  return art;
}

// A few labels as the game's own tables draw them, letters that outline fonts
// smudge at these sizes among them: M with both peaks and m with three stems,
// 1 with its flag beside ] and l.
TEST(BakedText, GameLabelsComeOutAsDrawnForTheirSize) {
  struct Case {
    const char* text;
    int size;
    const char* art;
  };
  const Case cases[] = {
      {"MaxHP", 10,
       "#.....#...........#...#.####.\n"
       "##...##...........#...#.#...#\n"
       "#.#.#.#..##..#..#.#...#.#...#\n"
       "#..#..#....#.#..#.#####.####.\n"
       "#.....#..###..##..#...#.#....\n"
       "#.....#.#..#.#..#.#...#.#....\n"
       "#.....#..###.#..#.#...#.#....\n"},
      {"1]l", 12,
       ".......###......\n"
       "..#......#...##.\n"
       ".##......#....#.\n"
       "#.#......#....#.\n"
       "..#......#....#.\n"
       "..#......#....#.\n"
       "..#......#....#.\n"
       "..#......#....#.\n"
       "..#......#....#.\n"
       "..#......#....##\n"
       ".......###......\n"},
      {"Damage", 12,
       "###................................\n"
       "#..#...............................\n"
       "#...#..............................\n"
       "#...#..###..####...###...####..###.\n"
       "#...#.....#.#.#.#.....#.#...#.#...#\n"
       "#...#..####.#.#.#..####.#...#.#####\n"
       "#...#.#...#.#.#.#.#...#.#...#.#....\n"
       "#..#..#...#.#.#.#.#...#..####.#...#\n"
       "###....####.#.#.#..####.....#..###.\n"
       "........................#...#......\n"
       ".........................###.......\n"},
  };
  TextRenderer text;
  for (const Case& c : cases) {
    TextMask mask;
    ASSERT_TRUE(text.Render(c.text, c.size, FontFace::Gothic, false, mask)) << c.text;
    EXPECT_EQ(InkArt(mask), c.art) << c.text << " at " << c.size;
  }
}

}  // namespace
}  // namespace gh
