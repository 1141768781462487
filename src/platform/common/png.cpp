/*
 * Builds a PNG in memory by appending to byte vectors. EncodePng puts a filter byte before each
 * row, wraps the rows in a zlib stream and frames header, data and end as chunks. Each chunk
 * carries a CRC-32 of its type and body, while the zlib stream ends in an Adler-32 of the rows
 * before wrapping. ScreenPng widens RGB565 to three bytes a pixel and goes through the same path.
 */
#include "platform/common/png.h"

#include <algorithm>
#include <array>

#include "platform/common/raster.h"

namespace gh {

namespace {

// One entry for each byte value, its eight bit steps worked out at compile time, so Crc32 needs
// one look-up a byte.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

std::uint32_t Crc32(const std::uint8_t* data, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) c = kCrcTable[(c ^ data[i]) & 255] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  // 5552 bytes is the longest run whose sums cannot overflow 32 bits.
  std::uint32_t a = 1, b = 0;
  for (std::size_t pos = 0; pos < data.size();) {
    const std::size_t end = std::min(data.size(), pos + 5552);
    for (; pos < end; ++pos) {
      a += data[pos];
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  return b << 16 | a;
}

void Put16Le(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}

void Put32Be(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
  // The length counts the body alone, but the checksum also covers the four type letters, hence
  // the offset kept once the length is written.
  Put32Be(out, std::uint32_t(body.size()));
  const std::size_t typed = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Put32Be(out, Crc32(out.data() + typed, out.size() - typed));
}

// A zlib stream of stored deflate blocks.
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw) {
  constexpr std::size_t kBlock = 65535;
  std::vector<std::uint8_t> z{0x78, 0x01};
  z.reserve(raw.size() + raw.size() / kBlock * 5 + 16);
  std::size_t pos = 0;
  // Runs once even for empty input, since the stream needs a final block; 70000 bytes make one
  // block of 65535 and a last one of 4465.
  do {
    const std::size_t n = std::min(kBlock, raw.size() - pos);
    z.push_back(pos + n == raw.size() ? 1 : 0);
    Put16Le(z, std::uint32_t(n));
    // A stored block repeats its length as the one's complement: 4465 (0x1171) is followed by
    // 0xEE8E.
    Put16Le(z, std::uint32_t(~n) & 0xFFFF);
    z.insert(z.end(), raw.begin() + std::ptrdiff_t(pos), raw.begin() + std::ptrdiff_t(pos + n));
    pos += n;
  } while (pos < raw.size());
  Put32Be(z, Adler32(raw));
  return z;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::uint8_t* pixels, int w, int h, int channels) {
  const std::size_t rowBytes = std::size_t(w) * std::size_t(channels);
  std::vector<std::uint8_t> rows;
  rows.reserve((rowBytes + 1) * std::size_t(h));
  for (int y = 0; y < h; ++y) {
    rows.push_back(0);  // no filter
    const std::uint8_t* row = pixels + std::size_t(y) * rowBytes;
    rows.insert(rows.end(), row, row + rowBytes);
  }
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32Be(header, std::uint32_t(w));
  Put32Be(header, std::uint32_t(h));
  // In the PNG header 6 means RGBA and 2 means RGB.
  const std::uint8_t colourType = channels == 4 ? 6 : 2;
  header.insert(header.end(), {8, colourType, 0, 0, 0});
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", StoredZlib(rows));
  Chunk(png, "IEND", {});
  return png;
}

std::vector<std::uint8_t> ScreenPng(const std::uint16_t* pixels) {
  constexpr std::size_t kPixels = std::size_t(kScreenWidth) * kScreenHeight;
  std::vector<std::uint8_t> rgb(kPixels * 3);
  for (std::size_t i = 0; i < kPixels; ++i) {
    const Rgb c = Unpack565(pixels[i]);
    rgb[i * 3] = std::uint8_t(c.r);
    rgb[i * 3 + 1] = std::uint8_t(c.g);
    rgb[i * 3 + 2] = std::uint8_t(c.b);
  }
  return EncodePng(rgb.data(), kScreenWidth, kScreenHeight, 3);
}

}  // namespace gh
