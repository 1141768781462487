// A tiny 8-bit paletted BMP as the asset generator writes sheets, for tests
// that load a sheet of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace gh::test {

// Rows given top first; stored bottom-up with the palette's own length.
inline std::vector<std::uint8_t> Bmp8(int w, int h, const std::vector<Rgb>& palette,
                                      const std::vector<std::uint8_t>& topDown) {
  const int stride = (w + 3) & ~3;
  const std::uint32_t offset = 14 + 40 + 4 * std::uint32_t(palette.size());
  const std::uint32_t fileSize = offset + std::uint32_t(stride * h);
  std::vector<std::uint8_t> b;
  auto u16 = [&](std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  b.push_back('B');
  b.push_back('M');
  u32(fileSize);
  u32(0);
  u32(offset);
  u32(40);
  u32(std::uint32_t(w));
  u32(std::uint32_t(h));
  u16(1);
  u16(8);
  u32(0);
  u32(std::uint32_t(stride * h));
  u32(2835);
  u32(2835);
  u32(std::uint32_t(palette.size()));
  u32(0);
  for (const Rgb& c : palette) {
    b.push_back(std::uint8_t(c.b));
    b.push_back(std::uint8_t(c.g));
    b.push_back(std::uint8_t(c.r));
    b.push_back(0);
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < stride; ++x) b.push_back(x < w ? topDown[std::size_t(y * w + x)] : 0);
  }
  return b;
}

}  // namespace gh::test
