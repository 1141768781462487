// The one palette every sheet shares: a handful of ramps, each a material
// from its darkest to its lightest tone. Gloamhold is a hold at dusk, so the
// ramps lean to violets and blue-greys, with warm tones kept for the heroine,
// the serpents' sickly greens, the brute's ochre and the crystal's ice.
#pragma once

#include <cstdint>

#include "image.h"

namespace assetgen::art {

enum class R : int {
  Ink,      // outlines: a dark violet that is never pure black
  Night,    // deep violets of the sky and of shadowed stone
  Slate,    // blue-greys
  Stone,    // warm greys of the plinth and the hold
  Moss,
  Teal,
  Ground,   // the battle ground is (40, 45, 40): decals stay close to it
  Grass,    // dry grass and straw
  Skin,
  Hair,
  Cloak,    // the heroine's rust-amber cloak
  Amber,    // bright amber light: lamps, lettering, trims
  Dress,    // plum
  Wood,
  Serpent,
  Belly,
  Brute,    // ochre hide
  Bruise,   // bruise purple
  Tongue,
  Crystal,  // violet crystal
  Magic,    // icy cyan
  Parch,    // the status window's dark parchment
  Gold,
  Iron,
  Red,
  Blue,
  Green,    // the pick-up outline
  Shadow,
  Sky,      // the dusk glow near the horizon
  White,
  Count
};

constexpr int kRampCount = int(R::Count);

// Number of tones in a ramp.
int RampSize(R ramp);
// Palette index of tone `level` of `ramp`; the level is clamped to the ramp.
std::uint8_t C(R ramp, int level);
// The lightest and darkest tones.
inline std::uint8_t Dark(R ramp) { return C(ramp, 0); }
inline std::uint8_t Light(R ramp) { return C(ramp, RampSize(ramp) - 1); }
// Which ramp a palette index belongs to (Ink for 0).
R RampOf(std::uint8_t index);
int LevelOf(std::uint8_t index);
// Same ramp, `steps` tones lighter (negative: darker), clamped.
std::uint8_t Shift(std::uint8_t index, int steps);
// The tone a colour takes on a body that has fallen: darker, drained of most
// of its colour, one of the greys (never a ground colour, so it still shows);
// reds only darken.
std::uint8_t Drained(std::uint8_t index);
// A whole figure in those tones.
IndexedImage Drained(IndexedImage figure);

// Number of colours of the shared palette, black included.
int SharedPaletteSize();
// Fills `palette` with the shared palette (entry 0 black).
void LoadSharedPalette(Palette& palette);
Rgb8 ColourOf(std::uint8_t index);

}  // namespace assetgen::art
