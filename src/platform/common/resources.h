// The sheets and sounds embedded in the game, and the sounds' file format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/common/raster.h"

namespace gh {

enum class ResourceType { Bitmap = 0, Wave = 1 };

struct ResourceBytes {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
};
// False when the embedded table has no resource of that id and type. A sound
// the build left to be made at run time is there with no bytes (nullptr).
bool FindResource(int id, ResourceType type, ResourceBytes& out);
// The ids of the sounds that are made at run time, in table order.
std::vector<int> SoundsMadeAtRunTime();

// A RIFF WAVE with a format chunk and a data chunk.
bool IsWaveData(const unsigned char* data, std::size_t size);

// A sound file the player gives (the victory music) is read only up to this
// size, and played only when it lasts at most kMaxSoundFileMinutes: SDL
// turns every sound into the device's 44100 Hz stereo before it plays, and
// a long or slow one would take gigabytes.
constexpr std::size_t kMaxSoundFileBytes = std::size_t(64) << 20;
constexpr int kMaxSoundFileMinutes = 10;
// "" when `data` is a WAVE that SDL_mixer plays well: integer PCM of 8, 16,
// 24 or 32 bits or 32-bit float, one or two channels, 8000 to 192000 Hz, at
// most kMaxSoundFileMinutes long. Otherwise what is wrong, for a message.
std::string WaveFileProblem(const unsigned char* data, std::size_t size);

// Sheets decoded from the embedded resources, each once, for every platform
// made with them.
class DecodedSheets {
 public:
  // The sheet of bitmap resource `id`, decoded on its first request (empty
  // when its bytes do not decode); nullptr when there is no such resource.
  const Sheet* Find(int id);

 private:
  std::map<int, Sheet> sheets_;
};

}  // namespace gh
