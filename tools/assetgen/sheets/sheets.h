// The drawing of each sheet. Every function draws into an image that already
// has the sheet's size and is black (transparent), using the shared palette.
#pragma once

#include "image.h"

namespace assetgen::sheets {

void DrawCrystalSheet(IndexedImage& sheet);   // 105: companion and crystal
void DrawEffectsSheet(IndexedImage& sheet);   // 112: cursors, slider, bolt
void DrawTerrainSheet(IndexedImage& sheet);   // 113: ground decals
void DrawUiSheet(IndexedImage& sheet);        // 114: interface and item icons
void DrawHeroineSheet(IndexedImage& sheet);   // 115
void DrawPortraitSheet(IndexedImage& sheet);  // 116
void DrawBruteSheet(IndexedImage& sheet);     // 117: the large monster, its tongue
void DrawShadowSheet(IndexedImage& sheet);    // 118
void DrawSerpentSheet(IndexedImage& sheet);   // 119
void DrawTitleSheet(IndexedImage& sheet);     // 120
// 121 and the two spare event sheets: the failure illustrations; `variant`
// 0 is the one the game shows.
void DrawEventSheet(IndexedImage& sheet, int variant);
// The desktop icon, size x size pixels (transparent outside its tile).
IndexedImage DrawIcon(int size);

}  // namespace assetgen::sheets
