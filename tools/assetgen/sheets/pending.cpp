// Plain framed cells for the sheets that are not drawn yet.
#include "art/palette.h"
#include "art/raster.h"
#include "sheets/sheets.h"

namespace assetgen::sheets {

namespace {

void Cells(IndexedImage& image, int cw, int ch) {
  using namespace art;
  for (int cy = 0; cy + ch <= image.height; cy += ch)
    for (int cx = 0; cx + cw <= image.width; cx += cw) {
      FillRect(image, cx + 2, cy + 2, cw - 4, ch - 4, C(R::Slate, 2));
      FrameRect(image, cx + 2, cy + 2, cw - 4, ch - 4, C(R::Night, 1));
    }
}

}  // namespace

void DrawEventSheet(IndexedImage& s, int) { Cells(s, 320, 240); }

}  // namespace assetgen::sheets
