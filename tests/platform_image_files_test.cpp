// The image files the platform reads and writes without an image library:
// the sheets' 8-bit paletted BMPs in, screenshots out as PNG. SDL's own BMP
// reader and zlib stand as the references they are checked against.
#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "platform/common/bmp.h"
#include "platform/common/png.h"
#include "platform/common/resources.h"
#include "support/bmp8.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

// The pixels SDL reads from the same bytes, as 0x00RRGGBB.
std::vector<std::uint32_t> SdlPixels(const unsigned char* data, std::size_t size, int& w, int& h) {
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, int(size)), 1);
  // An empty result stands for failure, and w and h are then left as they were.
  if (loaded == nullptr) return {};
  // The conversion makes a second surface, so both must be freed, the first as soon as it has been
  // converted.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (rgb == nullptr) return {};
  w = rgb->w;
  h = rgb->h;
  std::vector<std::uint32_t> px;
  for (int y = 0; y < h; ++y) {
    // Rows lie pitch bytes apart, which may be more than the width needs, so each row is found
    // from the byte address.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(rgb->pixels) +
                                                             std::size_t(y) * std::size_t(rgb->pitch));
    // The top byte of this 32-bit format is unused; masking it keeps the comparison to the three
    // colour channels.
    for (int x = 0; x < w; ++x) px.push_back(row[x] & 0xFFFFFF);
  }
  SDL_FreeSurface(rgb);
  return px;
}

TEST(ImageFiles, EveryEmbeddedSheetDecodesToThePixelsSdlReads) {
  constexpr int kSheetIds[] = {105, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 146, 147};
  for (int id : kSheetIds) {
    SCOPED_TRACE("sheet " + std::to_string(id));
    ResourceBytes bytes;
    // An ASSERT ends the whole test at the first sheet that cannot be found or read, and the trace
    // above says which one.
    ASSERT_TRUE(FindResource(id, ResourceType::Bitmap, bytes));
    int w = 0, h = 0;
    const std::vector<std::uint32_t> expected = SdlPixels(bytes.data, bytes.size, w, h);
    ASSERT_FALSE(expected.empty()) << SDL_GetError();
    Sheet sheet;
    ASSERT_TRUE(DecodeBmp(bytes.data, bytes.size, sheet));
    EXPECT_EQ(sheet.w, w);
    EXPECT_EQ(sheet.h, h);
    EXPECT_TRUE(std::ranges::equal(sheet.px(), expected));
    EXPECT_EQ(sheet.px565().size(), expected.size());  // ready to draw
  }
}

// A 3 x 2 sheet whose rows differ, so an upside-down read shows.
const std::vector<Rgb> kPalette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {10, 20, 30}};
// Palette indices, top row first: 1 2 3, then 3 0 1. Index 3 is {10, 20, 30}, which is 0x0A141E in
// the expected pixels.
const std::vector<std::uint8_t> kTopDown = {1, 2, 3, 3, 0, 1};
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kDim = 0x0A141E;
const std::vector<std::uint32_t> kExpected = {kRed, kGreen, kDim, kDim, 0, kRed};

// Writes the low byte first, as BMP fields are stored: -2 becomes FE FF FF FF. The four bytes must
// already exist in b.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

TEST(ImageFiles, BottomUpAndTopDownRowsGiveTheSameSheet) {
  const std::vector<std::uint8_t> bottomUp = test::Bmp8(3, 2, kPalette, kTopDown);
  // The same picture stored top row first, as a negative height says.
  std::vector<std::uint8_t> topDown = bottomUp;
  // File header, info header and four palette entries of 4 bytes put the first pixel at 14 + 40 +
  // 16 = 70. Each row of 3 pixels is padded to 4 bytes.
  const std::size_t pixels = 14 + 40 + 4 * kPalette.size();
  Put32(topDown, 22, std::uint32_t(-2));
  // Swaps the two stored rows: the second goes to the front, then the first goes behind it.
  // Copying from bottomUp keeps the first copy from spoiling the source of the second.
  std::copy(bottomUp.begin() + std::ptrdiff_t(pixels) + 4, bottomUp.end(), topDown.begin() + std::ptrdiff_t(pixels));
  std::copy(bottomUp.begin() + std::ptrdiff_t(pixels), bottomUp.begin() + std::ptrdiff_t(pixels) + 4,
            topDown.begin() + std::ptrdiff_t(pixels) + 4);
  const std::vector<std::uint8_t>* both[] = {&bottomUp, &topDown};
  for (const std::vector<std::uint8_t>* bmp : both) {
    Sheet sheet;
    ASSERT_TRUE(DecodeBmp(bmp->data(), bmp->size(), sheet));
    EXPECT_EQ(sheet.w, 3);
    EXPECT_EQ(sheet.h, 2);
    EXPECT_EQ(std::vector<std::uint32_t>(sheet.px().begin(), sheet.px().end()), kExpected);
  }
}

TEST(ImageFiles, MalformedBitmapsAreRefusedAndLeaveTheSheetAlone) {
  const std::vector<std::uint8_t> good = test::Bmp8(3, 2, kPalette, kTopDown);
  const std::size_t pixels = 14 + 40 + 4 * kPalette.size();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // Each case starts from a fresh copy of the good file and changes one field, so a refusal can
  // only come from that field.
  auto with = [&](std::size_t at, std::uint32_t v) {
    std::vector<std::uint8_t> b = good;
    Put32(b, at, v);
    return b;
  };
  auto withByte = [&](std::size_t at, std::uint8_t v) {
    std::vector<std::uint8_t> b = good;
    b[at] = v;
    return b;
  };
  // The offsets are those of the BMP headers: 10 pixel start, 14 info header size, 18 width, 22
  // height, 28 bits a pixel, 30 compression, 46 colours used. The huge values also test the
  // arithmetic: in 32 bits 14 + 0xFFFFFFF0 + 16 palette bytes wraps round to 14 and would look in
  // range. The last case uses index 4 where the palette ends at 3.
  const Case cases[] = {
      {"nothing", {}},
      {"another magic", withByte(0, 'X')},
      {"cut inside the header", {good.begin(), good.begin() + 30}},
      {"cut inside the last row", {good.begin(), good.end() - 1}},
      {"24 bits a pixel", withByte(28, 24)},
      {"run-length compressed", with(30, 1)},
      {"no width", with(18, 0)},
      {"a negative width", with(18, std::uint32_t(-3))},
      {"no height", with(22, 0)},
      {"a height beyond any sheet", with(22, 1u << 20)},
      {"a width beyond any sheet", with(18, 0x7FFFFFFF)},
      {"more than 256 colours", with(46, 257)},
      {"an info header past the end", with(14, 0xFFFFFFF0u)},
      {"pixels past the end", with(10, 0xFFFFFFF0u)},
      {"a palette past the end", with(46, 0) /* 256 entries declared, 4 stored */},
      {"a pixel naming a colour the palette lacks", withByte(pixels, 4)},
  };
  for (const Case& c : cases) {
    Sheet sheet;
    // A mark to show that a refused file writes nothing, not even a width read before the fault
    // was found.
    sheet.w = 7;
    EXPECT_FALSE(DecodeBmp(c.bytes.data(), c.bytes.size(), sheet)) << c.what;
    EXPECT_EQ(sheet.w, 7) << c.what;
  }
  Sheet untouched;
  // The size claims 100 bytes, so the null pointer itself has to be the reason for refusal.
  EXPECT_FALSE(DecodeBmp(nullptr, 100, untouched));
}

// The casts come before the shifts because a byte promotes to int, where a top byte of 0x80 or
// more would reach the sign bit.
std::uint32_t Be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
         b[at + 3];
}

struct DecodedPng {
  std::uint32_t w = 0, h = 0;
  int colourType = -1;
  std::vector<std::uint8_t> rows;  // as stored: a filter byte, then the row
};

// Reads a PNG with zlib as the reference: every chunk's CRC must hold, and
// the image data must inflate.
DecodedPng ReadPng(const std::vector<std::uint8_t>& png) {
  DecodedPng out;
  const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(png.size() > 8 && std::memcmp(png.data(), signature, 8) == 0);
  std::vector<std::uint8_t> idat;
  bool ended = false;
  // 12 bytes is the smallest chunk: length, type and CRC with no body. The loop condition
  // therefore guarantees that the length can be read.
  for (std::size_t pos = 8; pos + 12 <= png.size() && !ended;) {
    const std::uint32_t length = Be32(png, pos);
    EXPECT_LE(pos + 12 + length, png.size());
    // The EXPECT above records the failure but does not stop, so this return is what keeps the
    // reads below inside the file.
    if (pos + 12 + length > png.size()) return out;
    const std::string type(png.begin() + std::ptrdiff_t(pos + 4), png.begin() + std::ptrdiff_t(pos + 8));
    const std::uint8_t* body = png.data() + pos + 8;
    // The CRC covers the type and the body but not the length, hence the start at pos + 4 and the
    // 4 + length bytes.
    EXPECT_EQ(crc32(0, png.data() + pos + 4, 4 + length), Be32(png, pos + 8 + length)) << type;
    if (type == "IHDR") {
      out.w = Be32(png, pos + 8);
      out.h = Be32(png, pos + 12);
      EXPECT_EQ(body[8], 8) << "bit depth";
      out.colourType = body[9];
    } else if (type == "IDAT") {
      // Image data may be split over several chunks that form one zlib stream, so they are joined
      // before inflating.
      idat.insert(idat.end(), body, body + length);
    } else if (type == "IEND") {
      ended = true;
    }
    pos += 12 + length;
  }
  EXPECT_TRUE(ended);
  const int channels = out.colourType == 6 ? 4 : 3;
  // Every row has one filter byte before its pixels: 320 x 240 in RGB gives 240 x 961 = 230640
  // bytes. uncompress takes this as the room available and writes back the size it produced, so a
  // short stream shows in the check below.
  uLongf size = uLongf(out.h) * (uLongf(out.w) * uLongf(channels) + 1);
  out.rows.resize(size);
  EXPECT_EQ(uncompress(out.rows.data(), &size, idat.data(), uLong(idat.size())), Z_OK);
  EXPECT_EQ(size, out.rows.size());
  return out;
}

using PngFiles = test::InTempDir;

TEST_F(PngFiles, AScreenshotHoldsTheBackBufferWidenedPixelForPixel) {
  std::unique_ptr<Backend> p = CreateHeadlessPlatform(HeadlessOptions{});
  // Every 565 value of each channel somewhere, and a sheet on top.
  for (int x = 0; x < kScreenWidth; ++x)
    p->DrawBox(x, 0, x + 1, kScreenHeight, Platform::MakeColor(x * 8, (x * 4) & 255, 255 - x % 256), 1);
  p->DrawBox(0, 100, 320, 140, 0xFFFFFF, 1);
  const int sheet = p->LoadImageResource(112);
  p->DrawImageRect(0, 0, 0, 0, kScreenWidth, kScreenHeight, sheet, 1, 0);
  ASSERT_TRUE(p->SaveScreenshot("shot.png"));

  std::ifstream in("shot.png", std::ios::binary);
  const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const DecodedPng decoded = ReadPng(png);
  ASSERT_EQ(decoded.w, std::uint32_t(kScreenWidth));
  ASSERT_EQ(decoded.h, std::uint32_t(kScreenHeight));
  ASSERT_EQ(decoded.colourType, 2);
  ASSERT_EQ(decoded.rows.size(), std::size_t(kScreenHeight) * (kScreenWidth * 3 + 1));
  int differing = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* row = decoded.rows.data() + std::size_t(y) * (kScreenWidth * 3 + 1);
    // Filter 0 means the row holds the pixel bytes as they are; under another filter the
    // comparison below would meet differences instead of colours.
    ASSERT_EQ(row[0], 0) << "row " << y << " filtered";
    for (int x = 0; x < kScreenWidth; ++x) {
      const Rgb c = PixelAt(*p, x, y);
      // Mismatches are counted, so a broken picture gives one failure instead of up to 76800.
      differing += Rgb{row[1 + x * 3], row[2 + x * 3], row[3 + x * 3]} != c;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(ImageFiles, PngsOfEverySizeTheGeneratorWritesReadBack) {
  // Across the 64 KiB edge of a stored block, RGB and RGBA.
  struct Case {
    // A stored block holds at most 65535 bytes. With filter bytes, 181 x 120 makes 65280 and just
    // fits, 21845 x 1 makes 65536 and is one too many, and 256 x 256 in RGBA needs several blocks.
    int w, h, channels;
  } cases[] = {{1, 1, 3}, {16, 16, 4}, {256, 256, 4}, {181, 120, 3}, {21845, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    std::vector<std::uint8_t> pixels(std::size_t(c.w) * std::size_t(c.h) * std::size_t(c.channels));
    // i * 7 alone repeats every 256 bytes, which would make all rows of the 256-wide picture
    // alike. The i / 251 term shifts the pattern so that a misplaced row or block shows.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i * 7 + i / 251);
    const DecodedPng decoded = ReadPng(EncodePng(pixels.data(), c.w, c.h, c.channels));
    EXPECT_EQ(decoded.colourType, c.channels == 4 ? 6 : 2);
    std::vector<std::uint8_t> back;
    const std::size_t rowBytes = std::size_t(c.w) * std::size_t(c.channels);
    // The size check keeps the copy in range when decoding failed; back then stays empty and the
    // comparison fails. The + 1 steps over each row's filter byte.
    for (int y = 0; y < c.h && decoded.rows.size() >= (rowBytes + 1) * std::size_t(c.h); ++y)
      back.insert(back.end(), decoded.rows.begin() + std::ptrdiff_t(y * (rowBytes + 1) + 1),
                  decoded.rows.begin() + std::ptrdiff_t((y + 1) * (rowBytes + 1)));
    EXPECT_TRUE(back == pixels);
  }
}

TEST_F(PngFiles, AScreenshotThatCannotBeWrittenIsAFailure) {
  std::unique_ptr<Backend> p = CreateHeadlessPlatform(HeadlessOptions{});
  EXPECT_FALSE(p->SaveScreenshot("no-such-folder/shot.png"));
  // Here the path names a folder, not a missing place, so the file itself cannot be opened. The
  // last save shows that earlier failures do not stop a later one.
  EXPECT_FALSE(p->SaveScreenshot("."));
  EXPECT_TRUE(p->SaveScreenshot("shot.png"));
}

}  // namespace
}  // namespace gh
