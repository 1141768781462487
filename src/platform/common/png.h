// PNG files written without an image library: the game's screenshots and the
// asset generator's icons and previews. The pixel data is stored, not
// compressed (deflate's stored blocks), which every PNG reader takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gh {

// A PNG of `w` x `h` pixels of 8-bit channels, row by row with no padding:
// three channels a pixel (RGB) or four (RGBA).
std::vector<std::uint8_t> EncodePng(const std::uint8_t* pixels, int w, int h, int channels);

// A 320 x 240 RGB565 picture as an RGB PNG, each channel widened as PixelAt
// widens it.
std::vector<std::uint8_t> ScreenPng(const std::uint16_t* pixels);

}  // namespace gh
