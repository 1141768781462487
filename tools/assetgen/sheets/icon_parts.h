// The icon's three layers, each drawn on a size x size square: the installer's
// pictures are made of them too.
#pragma once

#include "image.h"

namespace assetgen::sheets {

void DrawSky(IndexedImage& img, int size);      // the whole square
void DrawHold(IndexedImage& img, int size);     // the lower third
void DrawCrystal(IndexedImage& img, int size);  // the middle, lifting the sky around it

}  // namespace assetgen::sheets
