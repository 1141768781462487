// The item icons of the interface sheet.
#pragma once

#include "image.h"

namespace assetgen::sheets {

// Every item kind's icon, each with its green-outlined version 16 px below.
void DrawItemIcons(IndexedImage& sheet);

}  // namespace assetgen::sheets
