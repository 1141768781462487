// The sound table: every effect and piece of music the game plays.
#include <cmath>

#include "catalogue.h"

namespace assetgen {

namespace {

std::vector<std::int16_t> Tone(double seconds, double hz, double level) {
  const int n = int(seconds * kSampleRate);
  std::vector<std::int16_t> out(n);
  for (int i = 0; i < n; ++i) {
    const double env = 1.0 - double(i) / n;
    out[i] = std::int16_t(32767 * level * env * std::sin(2 * M_PI * hz * i / kSampleRate));
  }
  return out;
}

}  // namespace

std::vector<SoundSpec> AllSounds() {
  std::vector<SoundSpec> sounds;
  for (int id : {108, 111}) sounds.push_back({id, "effect", [] { return Tone(0.1, 660, 0.6); }});
  for (int id = 122; id <= 143; ++id)
    sounds.push_back({id, "effect", [id] { return Tone(0.1, 300 + 10 * id % 500, 0.6); }});
  for (int id : {144, 145, 0})
    sounds.push_back({id, "music", [] { return Tone(1.0, 220, 0.3); }});
  return sounds;
}

}  // namespace assetgen
