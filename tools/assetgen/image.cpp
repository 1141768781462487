/*
 * Turns palette-indexed images into BMP and PNG bytes and writes byte buffers to disk. Colours
 * enter through the palette, which hands out the indices that pixels hold; each encoder looks
 * those indices up again, so an image must be encoded with the palette it was drawn against. Index
 * 0 is special throughout: the preview shows it as a checkerboard and the icon makes it
 * transparent.
 */
#include "image.h"

#include <cstdio>

#include "platform/common/png.h"

namespace assetgen {

std::uint8_t Palette::Index(Rgb8 c) {
  if (c.r == 0 && c.g == 0 && c.b == 0) return 0;
  for (int i = 1; i < count; ++i) {
    if (colors[i].r == c.r && colors[i].g == c.g && colors[i].b == c.b) return std::uint8_t(i);
  }
  // A full palette stays unchanged: an unmatched colour gets index 255 and so shows as whatever is
  // stored there.
  if (count >= 256) return std::uint8_t(count - 1);
  colors[count] = c;
  return std::uint8_t(count++);
}

namespace {

// Low byte first, as BMP requires: 1078 goes out through Put32 as 54, 4, 0, 0.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(v & 255);
  out.push_back((v >> 8) & 255);
}
void Put32(std::vector<std::uint8_t>& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image, const Palette& palette) {
  // Rows are padded to a multiple of 4 bytes, so a width of 18 gives a stride of 20.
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
  // Unused entries are written too, because the pixel offset counts all 256.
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
  raw.reserve(std::size_t(h) * w * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = x / scale, sy = y / scale;
      // Only the first output pixel of a grid cell matches, keeping lines one pixel thick: at
      // scale 3 and gridX 8, x = 24 is drawn but 25 is not.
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
  return gh::EncodePng(raw.data(), w, h, 3);
}

std::vector<std::uint8_t> EncodeIconPng(const IndexedImage& image, const Palette& palette) {
  std::vector<std::uint8_t> raw;
  raw.reserve(std::size_t(image.height) * image.width * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb8 c = palette.colors[image.at(x, y)];
      raw.insert(raw.end(), {c.r, c.g, c.b, std::uint8_t(image.at(x, y) == 0 ? 0 : 255)});
    }
  }
  return gh::EncodePng(raw.data(), image.width, image.height, 4);
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing comes first so that it happens even after a short write; it can also report buffered
  // data that failed to reach the disk.
  return std::fclose(f) == 0 && ok;
}

}  // namespace assetgen
