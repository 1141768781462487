// Paletted images as the game's sheets are stored: 8 bits a pixel, index 0 is
// pure black and therefore transparent.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb8 {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct Palette {
  std::array<Rgb8, 256> colors{};
  int count = 1;  // entry 0 is transparent black
  // Index of `c`, adding it when new. Pure black always maps to 0.
  std::uint8_t Index(Rgb8 c);
};

struct IndexedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // row-major, top row first
  IndexedImage() = default;
  IndexedImage(int w, int h) : width(w), height(h), pixels(std::size_t(w) * h, 0) {}
  std::uint8_t& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
  std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  void set(int x, int y, std::uint8_t index) {
    if (inside(x, y)) at(x, y) = index;
  }
};

// An 8-bit paletted BMP (BITMAPINFOHEADER, bottom-up rows, 256-entry palette).
std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image, const Palette& palette);
// A truecolour PNG (for previews), scaled up by `scale` with a grid every
// `gridX` x `gridY` pixels when they are above 0.
std::vector<std::uint8_t> EncodePreviewPng(const IndexedImage& image, const Palette& palette,
                                           int scale, int gridX, int gridY);
// A truecolour PNG with transparency where the image is black: the desktop icon.
std::vector<std::uint8_t> EncodeIconPng(const IndexedImage& image, const Palette& palette);
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace assetgen
