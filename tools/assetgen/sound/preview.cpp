#include "sound/preview.h"

#include <cstdlib>

namespace assetgen {

bool WriteSoundPreview(const SoundSpec& spec, const std::filesystem::path& dir,
                       const std::string& base) {
  const auto wavPath = dir / (base + ".wav");
  if (!WriteFile(wavPath.string(), EncodeWav16Mono(spec.render(), kSampleRate))) return false;
  // sox draws the spectrogram; the names are our own, so quoting them is enough.
  const std::string cmd = "sox '" + wavPath.string() + "' -n spectrogram -t '" + spec.name +
                          "' -o '" + (dir / (base + ".png")).string() + "' 2>/dev/null";
  return std::system(cmd.c_str()) == 0;
}

}  // namespace assetgen
