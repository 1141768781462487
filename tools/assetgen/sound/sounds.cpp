// The sound table: every effect and piece of music the game plays.
#include "catalogue.h"
#include "sound/effects.h"
#include "sound/pieces.h"
#include "sound/synth.h"

namespace assetgen {

std::vector<SoundSpec> AllSounds() {
  std::vector<SoundSpec> sounds;
  for (const effects::EffectDesign& e : effects::AllEffects())
    sounds.push_back({e.id, e.name, [e] { return synth::ToPcm(e.render(), e.peakDb); }});
  sounds.push_back({144, "music: title and base (dusk)", pieces::Dusk});
  sounds.push_back({145, "music: battle", pieces::Battle});
  sounds.push_back({0, "music: victory (Sor.wav)", pieces::Victory});
  return sounds;
}

}  // namespace assetgen
