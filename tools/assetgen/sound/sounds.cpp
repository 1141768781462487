// The sound table: every effect and piece of music the game plays.
#include "catalogue.h"
#include "sound/effects.h"
#include "sound/pieces.h"
#include "sound/synth.h"

namespace assetgen {

// Every sound of the catalogue, in its order: the effects from their designs,
// the music from its pieces.
std::vector<SoundSpec> AllSounds() {
  std::vector<SoundSpec> sounds;
  const std::vector<effects::EffectDesign>& designs = effects::AllEffects();
  auto effect = [&](int id) {
    for (const effects::EffectDesign& e : designs)
      if (e.id == id)
        return SoundSpec{e.id, e.name, [e] { return synth::ToPcm(e.render(), e.peakDb); }};
    return SoundSpec{};
  };
#define GH_EFFECT(name, id, level, synth, what) sounds.push_back(effect(id));
#define GH_MUSIC(name, id, load, piece, what) sounds.push_back({id, what, pieces::piece});
#include "app/asset_catalogue.inc"
  return sounds;
}

}  // namespace assetgen
