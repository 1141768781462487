// The sounds the page makes on the player's machine instead of downloading
// them: the asset generator's own synthesis, run in the browser.
#pragma once

#include <vector>

namespace gh {

// The WAVE bytes of sound `id` as the generator makes them; false for an id
// it does not know.
bool SynthesiseSound(int id, std::vector<unsigned char>& wave);

}  // namespace gh
