// Figures that appear on more than one sheet.
#pragma once

#include "image.h"

namespace assetgen::sheets {

// The heroine fallen on her side, her staff dropped beside her, drawn in a
// w x h picture with her ground point at (groundX, groundY), `scale` times
// her size in battle.
IndexedImage FallenHeroine(int w, int h, double groundX, double groundY, double scale);

}  // namespace assetgen::sheets
