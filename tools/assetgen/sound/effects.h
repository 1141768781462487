// The game's sound effects, each designed for the moment it plays.
#pragma once

#include <vector>

namespace assetgen::effects {

struct EffectDesign {
  int id;
  const char* name;  // what it is meant to sound like
  double peakDb;     // level of its loudest sample
  std::vector<float> (*render)();
};

// Every effect of the catalogue, in its order.
const std::vector<EffectDesign>& AllEffects();

}  // namespace assetgen::effects
