// The page's sound maker (synth.js, a worker beside the game): the page asks
// for a sound by id and gets its WAVE bytes, made without holding up a frame.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/web/made_sounds.h"

// The sound's bytes in memory the caller frees, their count in `size`;
// nullptr (size 0) for a sound the generator does not know.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned char* gh_synthesise(int id, int* size) {
  *size = 0;
  std::vector<unsigned char> wave;
  if (!gh::SynthesiseSound(id, wave)) return nullptr;
  auto* bytes = static_cast<unsigned char*>(std::malloc(wave.size()));
  if (bytes == nullptr) return nullptr;
  std::memcpy(bytes, wave.data(), wave.size());
  *size = int(wave.size());
  return bytes;
}
