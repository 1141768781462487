// The sheet table: every sheet the game draws, its size and its cell grid.
#include "catalogue.h"

#include "art/palette.h"
#include "sheets/sheets.h"

namespace assetgen {

namespace {

using DrawFn = void (*)(IndexedImage&);

SheetSpec Sheet(int id, int w, int h, int gx, int gy, DrawFn fn) {
  return {id, w, h, gx, gy, [fn](IndexedImage& image, Palette& palette) {
            art::LoadSharedPalette(palette);
            fn(image);
          }};
}

SheetSpec EventSheet(int id, int variant) {
  return {id, 1000, 560, 320, 280, [variant](IndexedImage& image, Palette& palette) {
            art::LoadSharedPalette(palette);
            sheets::DrawEventSheet(image, variant);
          }};
}

}  // namespace

std::vector<SheetSpec> AllSheets() {
  using namespace sheets;
  return {
      Sheet(105, 320, 240, 40, 40, DrawCrystalSheet),
      Sheet(112, 480, 1280, 16, 16, DrawEffectsSheet),
      Sheet(113, 320, 100, 80, 80, DrawTerrainSheet),
      Sheet(114, 500, 320, 16, 16, DrawUiSheet),
      Sheet(115, 800, 640, 32, 40, DrawHeroineSheet),
      Sheet(116, 480, 240, 110, 240, DrawPortraitSheet),
      Sheet(117, 900, 900, 56, 56, DrawBruteSheet),
      Sheet(118, 56, 24, 8, 8, DrawShadowSheet),
      Sheet(119, 640, 640, 40, 40, DrawSerpentSheet),
      Sheet(120, 440, 240, 0, 0, DrawTitleSheet),
      EventSheet(121, 0),
      EventSheet(146, 1),
      EventSheet(147, 2),
  };
}

}  // namespace assetgen
