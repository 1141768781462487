/*
 * Looks the id up in the generator's catalogue, then renders and encodes that sound on each call;
 * an unknown id leaves `wave` untouched.
 */
#include "platform/web/made_sounds.h"

#include "catalogue.h"

namespace gh {

bool SynthesiseSound(int id, std::vector<unsigned char>& wave) {
  for (const assetgen::SoundSpec& spec : assetgen::AllSounds()) {
    if (spec.id != id) continue;
    const std::vector<std::uint8_t> bytes = assetgen::EncodeWav16Mono(spec.render(), assetgen::kSampleRate);
    wave.assign(bytes.begin(), bytes.end());
    return true;
  }
  return false;
}

}  // namespace gh
