// PNG files written without an image library: the game's screenshots and the
// asset generator's icons and previews. The pixel data is stored, not
// compressed (deflate's stored blocks), which every PNG reader takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gh {

// A PNG of `w` x `h` pixels of 8-bit channels, row by row with no padding:
// three channels a pixel (RGB) or four (RGBA).
std::vector<std::uint8_t> EncodePng(const std::uint8_t* pixels, int w, int h, int channels);

// Writes a 320 x 240 RGB565 picture as an RGB PNG, each channel widened as
// PixelAt widens it. False when the file cannot be written whole.
bool WriteScreenPng(const std::string& path, const std::uint16_t* pixels);

}  // namespace gh
