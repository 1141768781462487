// The sheets and sounds embedded in the game, and the file formats the
// platform reads and writes (BMP sheets, WAVE sounds, PNG screenshots).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/raster.h"

namespace gh {

enum class ResourceType { Bitmap = 0, Wave = 1 };

struct ResourceBytes {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
};
// False when the embedded table has no resource of that id and type.
bool FindResource(int id, ResourceType type, ResourceBytes& out);

// A RIFF WAVE with a format chunk and a data chunk.
bool IsWaveData(const unsigned char* data, std::size_t size);
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out);

// Decodes a BMP (any depth SDL reads) into `out`; false on bad data.
bool DecodeBmp(const void* data, std::size_t size, Sheet& out);
// Writes a 320 x 240 RGB565 picture as PNG, widened like PixelAt.
bool WriteScreenPng(const std::string& path, const std::uint16_t* pixels);

}  // namespace gh
