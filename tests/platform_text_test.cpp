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

struct LinePicture {
  bool drawn = false;
  int w = 0, h = 0;
  std::vector<std::uint8_t> bits;
  bool operator==(const LinePicture&) const = default;
};

LinePicture Keep(bool drawn, const TextMask& mask) {
  LinePicture p{drawn, mask.w, mask.h, {}};
  if (drawn) p.bits.assign(mask.bits, mask.bits + std::size_t(mask.w) * std::size_t(mask.h));
  return p;
}

std::string Kanji(char32_t first, int count) {
  std::string line;
  for (char32_t c = first; c < first + char32_t(count); ++c) {
    line += char(0xE0 | (c >> 12));
    line += char(0x80 | ((c >> 6) & 0x3F));
    line += char(0x80 | (c & 0x3F));
  }
  return line;
}

// Lines are set glyph by glyph from kept glyphs; each must come out exactly as
// the font library sets the whole line: widths, glyphs that reach left of the
// pen or below the line, bold, every script the game writes in.
TEST(GlyphSetText, LinesComeOutAsTheFontLibrarySetsThemWhole) {
  const std::string lines[] = {
      " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
      "WAVE 3/5  HP 120/300",
      "jaj (gy) |Q| _",
      "任務失敗 ステータスと装備 ゴーレム召喚の書",
      "...を入手 マナ回復薬 × 12",
      "「出撃」、。・ー！？（）",
      "→★■◆♪ é ü ß ©",
      " ",
  };
  TextRenderer text;
  for (int size : {10, 12, 16, 24})
    for (FontFace face : {FontFace::Gothic, FontFace::Mincho})
      for (bool bold : {false, true})
        for (const std::string& line : lines) {
          TextMask mask;
          const LinePicture whole = Keep(text.RenderLine(line, size, face, bold, mask), mask);
          ASSERT_TRUE(whole.drawn) << line;
          const LinePicture set = Keep(text.Render(line, size, face, bold, mask), mask);
          ASSERT_EQ(set, whole) << "\"" << line << "\" size " << size << " face "
                                << int(face) << (bold ? " bold" : "");
        }
}

// Big glyphs fill the store of kept glyphs; a line that fills it on the way
// is set again from a fresh store, and one that cannot fit in it at all goes
// through the font library whole.
TEST(GlyphSetText, LinesThatOutgrowTheKeptGlyphsStillComeOutWhole) {
  TextRenderer text;
  for (const std::string& line : {Kanji(0x4E00, 40), Kanji(0x4F00, 40), Kanji(0x5000, 90)}) {
    TextMask mask;
    const LinePicture whole = Keep(text.RenderLine(line, 256, FontFace::Gothic, false, mask), mask);
    const LinePicture set = Keep(text.Render(line, 256, FontFace::Gothic, false, mask), mask);
    ASSERT_TRUE(whole.drawn);
    EXPECT_EQ(set, whole) << line.size() / 3 << " glyphs";
  }
}

// Without the Japanese fonts the game still runs: one line on stderr, and
// text simply is not drawn. Runs in a fresh process, since the font lookup is
// set up once per process.
TEST(TextWithoutFonts, SaysSoOnceAndDrawsNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path conf = std::filesystem::temp_directory_path() /
                                     ("gh_nofonts_" + std::to_string(::getpid()) + ".conf");
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  EXPECT_EXIT(
      {
        ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        auto p = CreateHeadlessPlatform(HeadlessOptions{});
        for (int size : {10, 16, 30}) {
          p->SetFontSize(size);
          p->DrawText(10, 10, 0xFFFFFF, "任務失敗 %d", size);
        }
        p->SetFontFace("ＭＳ 明朝", -1);
        p->DrawText(10, 10, 0xFFFFFF, "出撃");
        std::exit(LitPixels(*p, {0, 0, 0}).count == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^gloamhold: [^\n]*font[^\n]*\n$");
  std::filesystem::remove(conf);
}

}  // namespace
}  // namespace gh
