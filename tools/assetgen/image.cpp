#include "image.h"

#include <cstdio>

namespace assetgen {

std::uint8_t Palette::Index(Rgb8 c) {
  if (c.r == 0 && c.g == 0 && c.b == 0) return 0;
  for (int i = 1; i < count; ++i) {
    if (colors[i].r == c.r && colors[i].g == c.g && colors[i].b == c.b) return std::uint8_t(i);
  }
  if (count >= 256) return std::uint8_t(count - 1);
  colors[count] = c;
  return std::uint8_t(count++);
}

namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(v & 255);
  out.push_back((v >> 8) & 255);
}
void Put32(std::vector<std::uint8_t>& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Put32Be(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back((v >> 24) & 255);
  out.push_back((v >> 16) & 255);
  out.push_back((v >> 8) & 255);
  out.push_back(v & 255);
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : data) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PngChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& body) {
  Put32Be(out, unsigned(body.size()));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  Put32Be(out, Crc32(typed.data(), typed.size()));
}

// A PNG of filtered rows (colour type 2 RGB or 6 RGBA), stored without
// compression: the files are small and only people look at them.
std::vector<std::uint8_t> PngFromRows(const std::vector<std::uint8_t>& raw, int w, int h,
                                      std::uint8_t colorType) {
  // zlib stream of stored (uncompressed) deflate blocks.
  std::vector<std::uint8_t> z{0x78, 0x01};
  for (std::size_t pos = 0; pos < raw.size();) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    z.push_back(pos + n == raw.size() ? 1 : 0);
    Put16(z, unsigned(n));
    Put16(z, unsigned(~n) & 0xFFFF);
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  }
  Put32Be(z, Adler32(raw));

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  Put32Be(ihdr, unsigned(w));
  Put32Be(ihdr, unsigned(h));
  ihdr.insert(ihdr.end(), {8, colorType, 0, 0, 0});
  PngChunk(out, "IHDR", ihdr);
  PngChunk(out, "IDAT", z);
  PngChunk(out, "IEND", {});
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image, const Palette& palette) {
  const int stride = (image.width + 3) & ~3;
  const unsigned pixelBytes = unsigned(stride) * image.height;
  const unsigned offset = 14 + 40 + 256 * 4;
  std::vector<std::uint8_t> out;
  out.reserve(offset + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + pixelBytes);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, unsigned(image.width));
  Put32(out, unsigned(image.height));
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);  // no compression
  Put32(out, pixelBytes);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 256);
  Put32(out, 0);
  for (const Rgb8& c : palette.colors) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < stride; ++x) out.push_back(x < image.width ? image.at(x, y) : 0);
  }
  return out;
}

std::vector<std::uint8_t> EncodePreviewPng(const IndexedImage& image, const Palette& palette,
                                           int scale, int gridX, int gridY) {
  const int w = image.width * scale, h = image.height * scale;
  std::vector<std::uint8_t> raw;
  raw.reserve(std::size_t(h) * (w * 3 + 1));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);
    for (int x = 0; x < w; ++x) {
      const int sx = x / scale, sy = y / scale;
      const bool grid = (gridX > 0 && sx % gridX == 0 && x % scale == 0) ||
                        (gridY > 0 && sy % gridY == 0 && y % scale == 0);
      Rgb8 c = palette.colors[image.at(sx, sy)];
      if (image.at(sx, sy) == 0) c = ((sx / 4 + sy / 4) & 1) ? Rgb8{24, 24, 32} : Rgb8{16, 16, 22};
      if (grid) c = Rgb8{90, 60, 120};
      raw.push_back(c.r);
      raw.push_back(c.g);
      raw.push_back(c.b);
    }
  }
  return PngFromRows(raw, w, h, 2);
}

std::vector<std::uint8_t> EncodeIconPng(const IndexedImage& image, const Palette& palette) {
  std::vector<std::uint8_t> raw;
  raw.reserve(std::size_t(image.height) * (image.width * 4 + 1));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const Rgb8 c = palette.colors[image.at(x, y)];
      raw.insert(raw.end(), {c.r, c.g, c.b, std::uint8_t(image.at(x, y) == 0 ? 0 : 255)});
    }
  }
  return PngFromRows(raw, image.width, image.height, 6);
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace assetgen
