/*
 * Checks a BMP's headers and sizes against the bytes given, then expands its palette indices into
 * 32-bit pixels, top row first. The checks run in an order that lets later arithmetic rely on
 * earlier ones, and the result is built in a local sheet that replaces the caller's only at the
 * end.
 */
#include "platform/common/bmp.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/common/little_endian.h"

namespace gh {

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kInfoHeader = 40;
// Far beyond any sheet, and small enough that no size below overflows.
constexpr std::int64_t kMaxSide = 16384;

}  // namespace

bool DecodeBmp(const void* data, std::size_t size, Sheet& out) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (bytes == nullptr || size < kFileHeader + kInfoHeader) return false;
  if (bytes[0] != 'B' || bytes[1] != 'M') return false;
  const std::uint32_t pixelOffset = Le32(bytes + 10);
  const unsigned char* info = bytes + kFileHeader;
  const std::uint32_t infoSize = Le32(info);
  // Held in 64 bits so that negating the lowest 32-bit height cannot overflow.
  const std::int64_t width = std::int32_t(Le32(info + 4));
  const std::int64_t signedHeight = std::int32_t(Le32(info + 8));
  const std::uint16_t planes = Le16(info + 12);
  const std::uint16_t bits = Le16(info + 14);
  const std::uint32_t compression = Le32(info + 16);
  std::uint32_t colours = Le32(info + 32);
  if (infoSize < kInfoHeader || infoSize > size - kFileHeader) return false;
  if (planes != 1 || bits != 8 || compression != 0) return false;
  const bool topDown = signedHeight < 0;
  const std::int64_t height = topDown ? -signedHeight : signedHeight;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  // In this format a count of 0 stands for the full 256 colours.
  if (colours == 0) colours = 256;
  if (colours > 256) return false;

  const std::size_t paletteAt = kFileHeader + infoSize;
  if (paletteAt + std::size_t(colours) * 4 > size) return false;
  std::array<std::uint32_t, 256> palette{};
  for (std::uint32_t i = 0; i < colours; ++i) {
    const unsigned char* c = bytes + paletteAt + std::size_t(i) * 4;  // blue, green, red, unused
    palette[i] = std::uint32_t(c[2]) << 16 | std::uint32_t(c[1]) << 8 | c[0];
  }

  const std::size_t w = std::size_t(width), h = std::size_t(height);
  // Stored rows are padded to a multiple of 4 bytes, so a width of 5 takes 8.
  const std::size_t stride = (w + 3) & ~std::size_t(3);
  // Dividing the bytes left avoids a product that could overflow.
  if (pixelOffset > size || (size - pixelOffset) / stride < h) return false;

  Sheet sheet;
  sheet.Allocate(int(w), int(h));
  for (std::size_t y = 0; y < h; ++y) {
    // In a bottom-up file of 100 rows, output row 0 comes from stored row 99.
    const unsigned char* row = bytes + pixelOffset + (topDown ? y : h - 1 - y) * stride;
    std::uint32_t* to = sheet.px().data() + y * w;
    for (std::size_t x = 0; x < w; ++x) {
      if (row[x] >= colours) return false;
      to[x] = palette[row[x]];
    }
  }
  PrepareSheet(sheet);
  out = std::move(sheet);
  return true;
}

}  // namespace gh
