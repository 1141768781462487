// Drawing into the back buffer: blend modes and their clamp, sheets with
// transparency and mirroring, box edges, lines, circles and the clip.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backends.h"
#include "platform/common/resources.h"
#include "platform/platform.h"
#include "support/bmp8.h"

namespace gh {
namespace {

constexpr Color kWhite = 0xFFFFFF;

class RasterTest : public ::testing::Test {
 protected:
  std::unique_ptr<Backend> p = CreateHeadlessPlatform(HeadlessOptions{});

  int CountLit() const {
    int n = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (!(PixelAt(*p, x, y) == Rgb{0, 0, 0})) ++n;
    return n;
  }
  // Every lit pixel has the same colour: nothing was drawn twice.
  void ExpectEvenlyLit(Rgb expected) const {
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const Rgb c = PixelAt(*p, x, y);
        if (!(c == Rgb{0, 0, 0})) {
          ASSERT_EQ(c, expected) << "at " << x << "," << y;
        }
      }
  }
};

// 565-exact colours (widened 5- and 6-bit values), so the expected results
// below are the blend formulas worked by hand.
struct BlendCase {
  const char* name;
  Color dst;
  Color src;
  int mode;
  int param;
  Rgb expected;
};

TEST_F(RasterTest, BlendModesFollowTheirFormulasWithTheParameterClamped) {
  const Color dim = Platform::MakeColor(66, 65, 66);
  const Color mid = Platform::MakeColor(132, 130, 132);
  const BlendCase cases[] = {
      {"opaque ignores the parameter", kWhite, 0xFF0000, 0, 17, {255, 0, 0}},
      {"alpha half of black over white", kWhite, 0x000000, 1, 128, {123, 125, 123}},
      {"alpha half", dim, Platform::MakeColor(198, 195, 198), 1, 128, {132, 130, 132}},
      {"alpha 0 leaves the picture", kWhite, 0x000000, 1, 0, {255, 255, 255}},
      {"alpha above 255 is opaque", kWhite, 0x000000, 1, 355, {0, 0, 0}},
      {"alpha below 0 is invisible", kWhite, 0x000000, 1, -45, {255, 255, 255}},
      {"additive full", dim, mid, 2, 255, {198, 195, 198}},
      {"additive half", dim, mid, 2, 128, {132, 130, 132}},
      {"additive saturates", mid, kWhite, 2, 255, {255, 255, 255}},
      {"additive above 255 is full", dim, mid, 2, 1000, {198, 195, 198}},
      {"additive below 0 adds nothing", dim, mid, 2, -5, {66, 65, 66}},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    p->SetBlendMode(0, 255);
    p->DrawBox(0, 0, 8, 8, c.dst, 1);
    p->SetBlendMode(c.mode, c.param);
    p->DrawBox(2, 2, 6, 6, c.src, 1);
    EXPECT_EQ(PixelAt(*p, 3, 3), c.expected);
    EXPECT_EQ(PixelAt(*p, 1, 1), PixelAt(*p, 7, 7));  // outside the box: untouched
  }
}

TEST_F(RasterTest, BoxCoversHalfOpenRangeAndOutlineIsOnePixelDrawnOnce) {
  p->DrawBox(10, 20, 15, 23, kWhite, 1);
  EXPECT_EQ(CountLit(), 5 * 3);
  EXPECT_EQ(PixelAt(*p, 10, 20), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelAt(*p, 14, 22), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelAt(*p, 15, 22), (Rgb{0, 0, 0}));
  EXPECT_EQ(PixelAt(*p, 14, 23), (Rgb{0, 0, 0}));

  p->ClearScreen();
  p->SetBlendMode(2, 128);
  p->DrawBox(10, 20, 16, 25, Platform::MakeColor(132, 130, 132), 0);
  EXPECT_EQ(CountLit(), 2 * 6 + 2 * 3);
  EXPECT_EQ(PixelAt(*p, 12, 22), (Rgb{0, 0, 0}));
  EXPECT_EQ(PixelAt(*p, 15, 24), (Rgb{66, 65, 66}));
  ExpectEvenlyLit({66, 65, 66});

  p->ClearScreen();
  p->DrawBox(30, 30, 30, 40, kWhite, 1);  // empty boxes draw nothing
  p->DrawBox(30, 30, 40, 29, kWhite, 0);
  EXPECT_EQ(CountLit(), 0);
}

TEST_F(RasterTest, LinesLeaveTheEndPointAndThickLinesAreEven) {
  p->DrawLine(0, 5, 10, 5, kWhite, 1);
  EXPECT_EQ(CountLit(), 10);
  EXPECT_EQ(PixelAt(*p, 9, 5), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelAt(*p, 10, 5), (Rgb{0, 0, 0}));

  p->ClearScreen();
  p->DrawLine(3, 3, 3, 3, kWhite, 1);  // no length, nothing drawn
  EXPECT_EQ(CountLit(), 0);

  // The warning bar: 140 long, 12 thick, additive.
  p->SetBlendMode(2, 128);
  p->DrawLine(20, 100, 160, 100, Platform::MakeColor(132, 130, 132), 12);
  EXPECT_EQ(CountLit(), 140 * 12);
  ExpectEvenlyLit({66, 65, 66});

  p->ClearScreen();
  p->DrawLine(100, 100, 200, 180, Platform::MakeColor(132, 130, 132), 12);
  ExpectEvenlyLit({66, 65, 66});
  EXPECT_NE(PixelAt(*p, 150, 140), (Rgb{0, 0, 0}));
  EXPECT_EQ(PixelAt(*p, 150, 100), (Rgb{0, 0, 0}));
}

TEST_F(RasterTest, CirclesAreRoundAndRingsDrawEachPixelOnce) {
  p->DrawCircle(100, 100, 24, kWhite, 1);
  EXPECT_EQ(PixelAt(*p, 124, 100), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelAt(*p, 100, 76), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelAt(*p, 125, 100), (Rgb{0, 0, 0}));
  EXPECT_EQ(PixelAt(*p, 118, 118), (Rgb{0, 0, 0}));  // the corner of the square stays dark
  const int disc = CountLit();
  EXPECT_NEAR(disc, 3.14159 * 24.5 * 24.5, 40);

  p->ClearScreen();
  p->SetBlendMode(2, 128);
  p->DrawCircle(100, 100, 24, Platform::MakeColor(132, 130, 132), 0);
  ExpectEvenlyLit({66, 65, 66});
  EXPECT_EQ(PixelAt(*p, 100, 100), (Rgb{0, 0, 0}));
  EXPECT_NE(PixelAt(*p, 76, 100), (Rgb{0, 0, 0}));
  EXPECT_NE(PixelAt(*p, 100, 124), (Rgb{0, 0, 0}));
  // A closed one-pixel ring: every row between the poles has both sides.
  for (int y = 77; y <= 123; ++y) {
    int lit = 0;
    for (int x = 70; x <= 130; ++x) lit += PixelAt(*p, x, y) == Rgb{0, 0, 0} ? 0 : 1;
    EXPECT_GE(lit, 2) << "row " << y;
  }
}

TEST_F(RasterTest, ClipRectangleAndBufferBoundsHoldForEveryPrimitive) {
  p->SetClipRect(0, 0, 321, 241);  // as start-up sets it: still only the buffer
  p->DrawBox(-50, -50, 400, 300, kWhite, 1);
  EXPECT_EQ(CountLit(), kScreenWidth * kScreenHeight);

  p->ClearScreen();
  p->SetClipRect(10, 10, 20, 20);
  p->DrawBox(0, 0, 320, 240, kWhite, 1);
  p->DrawLine(0, 0, 319, 239, kWhite, 5);
  p->DrawCircle(15, 15, 40, kWhite, 1);
  EXPECT_EQ(CountLit(), 100);
  EXPECT_EQ(PixelAt(*p, 19, 19), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelAt(*p, 20, 19), (Rgb{0, 0, 0}));
  EXPECT_EQ(PixelAt(*p, 9, 10), (Rgb{0, 0, 0}));
}

TEST_F(RasterTest, SheetsSkipPureBlackUnderTransparencyAndMirror) {
  const Rgb red{255, 0, 0}, green{0, 255, 0}, nearBlack{0, 0, 8}, white{255, 255, 255};
  // Row 0: red, black, green, near-black; row 1: green all along.
  const auto bmp = test::Bmp8(4, 2, {{0, 0, 0}, red, green, nearBlack}, {1, 0, 2, 3, 2, 2, 2, 2});
  const int sheet = p->LoadImageFromMemory(bmp.data(), bmp.size());
  ASSERT_NE(sheet, kInvalidHandle);

  struct Case {
    int transparent, mirrored;
    Rgb row0[4];
  } cases[] = {
      {1, 0, {red, white, green, nearBlack}},
      {0, 0, {red, {0, 0, 0}, green, nearBlack}},
      {1, 1, {nearBlack, green, white, red}},
  };
  for (const Case& c : cases) {
    p->DrawBox(0, 0, 20, 20, kWhite, 1);
    p->DrawImageRect(10, 10, 0, 0, 4, 2, sheet, c.transparent, c.mirrored);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PixelAt(*p, 10 + i, 10), c.row0[i]) << i;
    EXPECT_EQ(PixelAt(*p, 12, 11), green);
    EXPECT_EQ(PixelAt(*p, 14, 10), white);  // nothing beyond the rectangle
  }

  // A source rectangle reaching past the sheet draws only what exists.
  p->DrawBox(0, 0, 20, 20, kWhite, 1);
  p->DrawImageRect(10, 10, 2, 1, 5, 5, sheet, 1, 0);
  EXPECT_EQ(PixelAt(*p, 10, 10), green);
  EXPECT_EQ(PixelAt(*p, 12, 10), white);
  EXPECT_EQ(PixelAt(*p, 10, 11), white);

  // Mirrored, the part past the sheet is the part on the left, and a sprite
  // half off the screen's left edge shows its right-hand columns.
  p->DrawBox(0, 0, 20, 20, kWhite, 1);
  p->DrawImageRect(10, 10, 2, 0, 5, 1, sheet, 1, 1);
  const Rgb pastSheet[5] = {white, white, white, nearBlack, green};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PixelAt(*p, 10 + i, 10), pastSheet[i]) << i;
  p->DrawImageRect(-1, 0, 0, 0, 4, 1, sheet, 1, 1);
  const Rgb offLeft[3] = {green, white, red};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PixelAt(*p, i, 0), offLeft[i]) << i;

  // Sprites blend like everything else.
  p->DrawBox(0, 0, 20, 20, Platform::MakeColor(66, 65, 66), 1);
  p->SetBlendMode(2, 128);
  p->DrawImageRect(10, 10, 0, 0, 1, 1, sheet, 1, 0);
  EXPECT_EQ(PixelAt(*p, 10, 10), (Rgb{198, 65, 66}));
}

// A clear followed by drawing: what the drawing leaves uncovered is black,
// and a blend mixes with the black, not with the picture before the clear.
TEST_F(RasterTest, ClearingLeavesBlackUnderWhateverIsDrawnNext) {
  const Color grey = Platform::MakeColor(132, 130, 132);
  struct Case {
    const char* name;
    int mode, param;
    int x2;
    Rgb inside, outside;
  } cases[] = {
      {"an opaque box over the whole screen", 0, 0, kScreenWidth, {132, 130, 132}, {132, 130, 132}},
      {"an opaque box over part of it", 0, 0, 100, {132, 130, 132}, {0, 0, 0}},
      {"a half-alpha box over the whole screen", 1, 128, kScreenWidth, {66, 65, 66}, {66, 65, 66}},
      {"an additive box over part of it", 2, 255, 100, {132, 130, 132}, {0, 0, 0}},
      {"an invisible box", 1, 0, kScreenWidth, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    p->SetBlendMode(0, 0);
    p->DrawBox(0, 0, kScreenWidth, kScreenHeight, kWhite, 1);
    p->ClearScreen();
    p->SetBlendMode(c.mode, c.param);
    p->DrawBox(0, 0, c.x2, kScreenHeight, grey, 1);
    EXPECT_EQ(PixelAt(*p, 50, 120), c.inside) << c.name;
    EXPECT_EQ(PixelAt(*p, kScreenWidth - 1, kScreenHeight - 1), c.outside) << c.name;
  }
}

TEST_F(RasterTest, InvalidAndFreedSheetsDrawNothing) {
  const auto bmp = test::Bmp8(1, 1, {{0, 0, 0}, {255, 255, 255}}, {1});
  const int sheet = p->LoadImageFromMemory(bmp.data(), bmp.size());
  ASSERT_NE(sheet, kInvalidHandle);
  const std::vector<std::uint8_t> junk = {'B', 'M', 1, 2, 3};
  EXPECT_EQ(p->LoadImageFromMemory(junk.data(), junk.size()), kInvalidHandle);
  EXPECT_EQ(p->LoadImageResource(4242), kInvalidHandle);

  p->FreeImage(sheet);
  for (int handle : {kInvalidHandle, 0, sheet, 1000})
    p->DrawImageRect(0, 0, 0, 0, 1, 1, handle, 0, 0);
  EXPECT_EQ(CountLit(), 0);
}

TEST_F(RasterTest, EmbeddedSheetsDrawWithTheirBlackLeftOut) {
  const int effects = p->LoadImageResource(112);
  ASSERT_NE(effects, kInvalidHandle);
  EXPECT_NE(p->LoadImageResource(112), effects);  // each load is its own handle

  p->DrawImageRect(0, 0, 0, 0, kScreenWidth, kScreenHeight, effects, 0, 0);
  const int drawn = CountLit();
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, kScreenWidth * kScreenHeight);  // the sheet has black between sprites

  p->DrawBox(0, 0, kScreenWidth, kScreenHeight, kWhite, 1);
  p->DrawImageRect(0, 0, 0, 0, kScreenWidth, kScreenHeight, effects, 1, 0);
  int white = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) white += PixelAt(*p, x, y) == Rgb{255, 255, 255};
  EXPECT_GE(white, kScreenWidth * kScreenHeight - drawn);
}

// A sheet loaded by id is decoded when first drawn, or earlier when the game
// prepares every waiting sheet; both give the picture of decoding at once.
TEST_F(RasterTest, SheetsLoadedByIdDrawTheSameDecodedOnFirstDrawOrPreparedAhead) {
  auto picture = [](Backend& b, int handle) {
    b.ClearScreen();
    b.DrawImageRect(0, 0, 0, 0, kScreenWidth, kScreenHeight, handle, 1, 0);
    return std::vector<std::uint16_t>(b.BackBuffer(), b.BackBuffer() + kScreenWidth * kScreenHeight);
  };
  ResourceBytes bytes;
  ASSERT_TRUE(FindResource(112, ResourceType::Bitmap, bytes));
  const int atOnce = p->LoadImageFromMemory(bytes.data, bytes.size);
  const auto expected = picture(*p, atOnce);
  ASSERT_GT(CountLit(), 0);

  // A sheet freed before it was ever decoded gives its handle to the next.
  const int neverDrawn = p->LoadImageResource(120);
  p->FreeImage(neverDrawn);
  const int onFirstDraw = p->LoadImageResource(112);
  EXPECT_EQ(onFirstDraw, neverDrawn);
  EXPECT_EQ(picture(*p, onFirstDraw), expected);

  const int preparedAhead = p->LoadImageResource(112);
  p->PrepareImages();
  EXPECT_EQ(picture(*p, preparedAhead), expected);
}

}  // namespace
}  // namespace gh
