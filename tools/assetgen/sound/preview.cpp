#include "sound/preview.h"

#include <cstdlib>

namespace assetgen {

namespace {

// sox draws the spectrograms; the names are our own, so quoting them is enough.
bool Spectrogram(const std::filesystem::path& wav, const std::string& title,
                 const std::filesystem::path& png, const std::string& options) {
  const std::string cmd = "sox '" + wav.string() + "' -n " + options + " spectrogram -t '" +
                          title + "' -o '" + png.string() + "' 2>/dev/null";
  return std::system(cmd.c_str()) == 0;
}

}  // namespace

bool WriteSoundPreview(const SoundSpec& spec, const std::filesystem::path& dir,
                       const std::string& base) {
  const std::vector<std::int16_t> samples = spec.render();
  const auto wavPath = dir / (base + ".wav");
  if (!WriteFile(wavPath.string(), EncodeWav16Mono(samples, kSampleRate))) return false;
  if (!Spectrogram(wavPath, spec.name, dir / (base + ".png"), "")) return false;

  // A piece of music also gets a close look at its loop point: its last three
  // seconds followed by its first three, up to 4 kHz, where notes can be read.
  constexpr std::size_t kSide = 3 * kSampleRate;
  if (samples.size() < 4 * kSide) return true;
  std::vector<std::int16_t> seam(samples.end() - long(kSide), samples.end());
  seam.insert(seam.end(), samples.begin(), samples.begin() + long(kSide));
  const auto seamWav = dir / (base + "-seam.wav");
  if (!WriteFile(seamWav.string(), EncodeWav16Mono(seam, kSampleRate))) return false;
  const bool drawn = Spectrogram(seamWav, spec.name + ", loop point at 3 s",
                                 dir / (base + "-seam.png"), "rate 8k");
  std::filesystem::remove(seamWav);
  return drawn;
}

}  // namespace assetgen
