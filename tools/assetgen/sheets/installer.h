// The Windows installer's pictures, from the icon's sky, hold and crystal.
#pragma once

#include "image.h"

namespace assetgen::sheets {

// The welcome and finish pages' picture down their left side, 164 x 314.
IndexedImage DrawInstallerSide();
// The other pages' header picture, 150 x 57: the icon on the header's white;
// `white` is that colour's palette index.
IndexedImage DrawInstallerHeader(std::uint8_t white);

}  // namespace assetgen::sheets
