// The sheets' file format: the 8-bit paletted BMPs the asset generator writes.
#pragma once

#include <cstddef>

#include "platform/common/raster.h"

namespace gh {

// Decodes an uncompressed 8-bit paletted BMP (rows bottom-up or top-down,
// any info header from the 40-byte one on) into `out`, ready to draw. False,
// leaving `out` untouched, for anything else: another depth, compression, a
// size the bytes do not hold, or a pixel naming a colour the palette lacks.
bool DecodeBmp(const void* data, std::size_t size, Sheet& out);

}  // namespace gh
