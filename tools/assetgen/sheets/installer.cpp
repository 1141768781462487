// The installer's pictures: the icon's crystal over the hold at dusk, stood
// up tall for the welcome page, and the icon itself in the header.
#include "sheets/installer.h"

#include "art/raster.h"
#include "sheets/icon_parts.h"
#include "sheets/sheets.h"

namespace assetgen::sheets {

namespace {

using namespace art;

constexpr int kSideW = 164, kSideH = 314;

// Draws one of the icon's layers on the square of the picture whose top is
// at `top`.
template <class Layer>
void OnSquare(IndexedImage& picture, int top, Layer layer) {
  IndexedImage square = Crop(picture, 0, top, kSideW, kSideW);
  layer(square, kSideW);
  CopyRect(picture, 0, top, square, 0, 0, kSideW, kSideW);
}

}  // namespace

IndexedImage DrawInstallerSide() {
  // The sky of a square as tall as the picture, its middle cut out: night at
  // the top and the glow low down, behind the hold.
  IndexedImage sky(kSideH, kSideH);
  DrawSky(sky, kSideH);
  IndexedImage picture = Crop(sky, (kSideH - kSideW) / 2, 0, kSideW, kSideH);
  OnSquare(picture, 24, DrawCrystal);
  OnSquare(picture, kSideH - kSideW, DrawHold);
  return picture;
}

IndexedImage DrawInstallerHeader(std::uint8_t white) {
  constexpr int kW = 150, kH = 57, kIcon = 48;
  IndexedImage header(kW, kH);
  FillRect(header, 0, 0, kW, kH, white);
  const int margin = (kH - kIcon) / 2;
  Blit(header, DrawIcon(kIcon), kW - kIcon - margin, margin);
  return header;
}

}  // namespace assetgen::sheets
