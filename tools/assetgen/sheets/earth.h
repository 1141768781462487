// Earth and dust shared by the monsters that dig their way up.
#pragma once

#include "image.h"

namespace assetgen::sheets {

// A puff of dust of radius r at (x, y), drawn only where `img` is black.
void Puff(IndexedImage& img, double x, double y, double r);
// Picture f (0..4) of a mound that swells, cracks (0..2), bursts and leaves a
// hole with clods and dust (3, 4), centred on the ground at (cx, cy); `size`
// is the mound's width.
IndexedImage Mound(int w, int h, int f, double cx, double cy, double size);

}  // namespace assetgen::sheets
