// The sheet table: every sheet the game draws, its size and its cell grid.
#include "catalogue.h"

#include "art/palette.h"
#include "sheets/sheets.h"

namespace assetgen {

namespace {

// The sheets' ids by name, as the catalogue lists them.
enum SheetId : int {
// Each catalogue entry expands to one enumerator; `load` is dropped here. The macro has to be
// defined before the include.
#define GH_SHEET(name, id, load) name = id,
#include "app/asset_catalogue.inc"
};

using DrawFn = void (*)(IndexedImage&);

// The palette is loaded before drawing. `fn` is captured by value, since the lambda outlives this
// call.
SheetSpec Sheet(int id, int w, int h, int gx, int gy, DrawFn fn) {
  return {id, w, h, gx, gy, [fn](IndexedImage& image, Palette& palette) {
            art::LoadSharedPalette(palette);
            fn(image);
          }};
}

// Captures `variant` because a DrawFn takes only the image. Three 320-pixel columns fill 960 of
// the 1000 pixels, and two rows fill the height.
SheetSpec EventSheet(int id, int variant) {
  return {id, 1000, 560, 320, 280, [variant](IndexedImage& image, Palette& palette) {
            art::LoadSharedPalette(palette);
            sheets::DrawEventSheet(image, variant);
          }};
}

}  // namespace

std::vector<SheetSpec> AllSheets() {
  using namespace sheets;
  // Crystal's 320 x 240 in 40 x 40 cells gives 8 columns by 6 rows; the title's cell size is 0, so
  // never divide by it unchecked. The icon's lambda replaces the whole image, so DrawIcon's 48
  // must match the listed size.
  return {
      Sheet(SheetCrystal, 320, 240, 40, 40, DrawCrystalSheet),
      Sheet(SheetEffects, 480, 1280, 16, 16, DrawEffectsSheet),
      Sheet(SheetTerrain, 320, 100, 80, 80, DrawTerrainSheet),
      Sheet(SheetUi, 500, 320, 16, 16, DrawUiSheet),
      Sheet(SheetHeroine, 800, 640, 32, 40, DrawHeroineSheet),
      Sheet(SheetPortrait, 480, 240, 110, 240, DrawPortraitSheet),
      Sheet(SheetBrute, 900, 900, 56, 56, DrawBruteSheet),
      Sheet(SheetShadows, 56, 24, 8, 8, DrawShadowSheet),
      Sheet(SheetSerpent, 640, 640, 40, 40, DrawSerpentSheet),
      Sheet(SheetTitle, 440, 240, 0, 0, DrawTitleSheet),
      EventSheet(SheetEvent, 0),
      EventSheet(SheetEventSecond, 1),
      EventSheet(SheetEventThird, 2),
      Sheet(SheetWindowIcon, 48, 48, 48, 48, [](IndexedImage& image) { image = DrawIcon(48); }),
  };
}

}  // namespace assetgen
