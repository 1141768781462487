// The chunks of a RIFF WAVE, walked the one way every reader of a sound does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/common/little_endian.h"

namespace gh {

// "RIFF", a size, "WAVE": the twelve bytes the chunks follow.
inline bool IsRiffWave(const unsigned char* data, std::size_t size) {
  return data != nullptr && size >= 12 && std::memcmp(data, "RIFF", 4) == 0 &&
         std::memcmp(data + 8, "WAVE", 4) == 0;
}

struct WaveChunk {
  const unsigned char* id;    // its four letters
  const unsigned char* body;  // what follows its eight-byte head
  std::uint32_t length;       // of the body, as the chunk says
  std::size_t present;        // of the body, as far as the bytes go
  bool Is(const char* name) const { return std::memcmp(id, name, 4) == 0; }
};

// Hands each chunk of a RIFF WAVE to `visit`, in order, until it answers false.
template <class Visit>
void ForEachWaveChunk(const unsigned char* data, std::size_t size, Visit visit) {
  for (std::size_t pos = 12; pos + 8 <= size;) {
    const unsigned char* chunk = data + pos;
    const std::uint32_t length = Le32(chunk + 4);
    if (!visit(WaveChunk{chunk, chunk + 8, length, std::min<std::size_t>(length, size - pos - 8)})) return;
    pos += 8 + std::size_t(length) + (length & 1);
  }
}

}  // namespace gh
