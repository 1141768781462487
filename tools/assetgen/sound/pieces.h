// The game's three pieces of music, each a seamless loop.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen::pieces {

// Level of the loudest sample of each piece. The game plays music at 150 of
// 255 under effects that peak at -3 dBFS, so this keeps it well beneath them.
constexpr double kMusicPeakDb = -4.0;

// Title and base: calm and a little melancholic, dusk over the hold.
std::vector<std::int16_t> Dusk();
// Battle: driving and tense.
std::vector<std::int16_t> Battle();
// After a victory, through the base screens until the next sortie.
std::vector<std::int16_t> Victory();

}  // namespace assetgen::pieces
