// The sheet table: every sheet the game draws, its size and its cell grid.
#include "catalogue.h"

namespace assetgen {

namespace {

// Marks every cell of a grid with a framed block so the layout can be seen.
void GridPlaceholder(IndexedImage& image, Palette& palette, int cw, int ch, Rgb8 fill) {
  const auto inner = palette.Index(fill);
  const auto edge = palette.Index(Rgb8{40, 30, 60});
  for (int cy = 0; cy + ch <= image.height; cy += ch) {
    for (int cx = 0; cx + cw <= image.width; cx += cw) {
      for (int y = 2; y < ch - 2; ++y) {
        for (int x = 2; x < cw - 2; ++x) {
          const bool border = x == 2 || y == 2 || x == cw - 3 || y == ch - 3;
          image.set(cx + x, cy + y, border ? edge : inner);
        }
      }
    }
  }
}

}  // namespace

std::vector<SheetSpec> AllSheets() {
  auto grid = [](int cw, int ch, Rgb8 c) {
    return [=](IndexedImage& image, Palette& palette) {
      GridPlaceholder(image, palette, cw, ch, c);
    };
  };
  return {
      {105, 320, 240, 40, 40, grid(40, 40, {150, 110, 220})},
      {112, 480, 1280, 16, 16, grid(16, 16, {120, 220, 240})},
      {113, 320, 100, 80, 80, grid(80, 80, {50, 60, 48})},
      {114, 500, 320, 16, 16, grid(16, 16, {170, 150, 110})},
      {115, 800, 640, 32, 40, grid(32, 40, {220, 170, 120})},
      {116, 480, 240, 110, 240, grid(110, 240, {90, 70, 110})},
      {117, 900, 900, 56, 56, grid(56, 56, {170, 120, 80})},
      {118, 56, 24, 8, 8, grid(8, 8, {30, 28, 40})},
      {119, 640, 640, 40, 40, grid(40, 40, {120, 190, 80})},
      {120, 440, 240, 0, 0, grid(320, 240, {40, 30, 70})},
      {121, 1000, 560, 320, 240, grid(320, 240, {60, 40, 60})},
  };
}

}  // namespace assetgen
