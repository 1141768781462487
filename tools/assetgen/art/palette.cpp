/*
 * Turns a table of colour ramps into one flat palette at compile time and answers lookups between
 * palette indices, ramps and tones. Ramps are laid end to end from index 1, with index 0 kept for
 * transparency, so a ramp and a level become an index by one addition. The reverse tables recover
 * both from an index, which lets Shift and Drained work on finished pixels. Everything derives
 * from the ramp table, so adding a tone or ramp renumbers the colours after it.
 */
#include "art/palette.h"

#include <algorithm>
#include <array>

namespace assetgen::art {

namespace {

struct RampDef {
  R id;
  // Says how many entries of tones count; the loops and clamps stop here, so the unused tail is
  // never read.
  int size;
  Rgb8 tones[6];
};

// Darkest first. Every tone stays at or above (8, 8, 8) so that it survives
// the screen's 16-bit colour and is never taken for the transparent black.
constexpr RampDef kRamps[] = {
    {R::Ink, 2, {{22, 16, 34}, {36, 26, 52}}},
    {R::Night, 5, {{30, 24, 52}, {44, 36, 74}, {62, 50, 98}, {86, 70, 128}, {118, 100, 162}}},
    {R::Slate, 5, {{34, 40, 54}, {50, 58, 76}, {70, 80, 100}, {96, 108, 128}, {134, 146, 164}}},
    {R::Stone, 4, {{54, 50, 58}, {76, 72, 78}, {102, 98, 102}, {138, 132, 130}}},
    {R::Moss, 4, {{30, 46, 28}, {44, 64, 36}, {62, 86, 46}, {88, 114, 60}}},
    {R::Teal, 4, {{20, 52, 56}, {30, 78, 80}, {46, 108, 106}, {76, 144, 134}}},
    {R::Ground, 5, {{28, 33, 29}, {34, 39, 34}, {46, 52, 45}, {55, 61, 50}, {66, 72, 57}}},
    {R::Grass, 3, {{70, 66, 40}, {98, 90, 52}, {132, 120, 72}}},
    {R::Skin, 4, {{126, 70, 60}, {180, 108, 84}, {224, 154, 118}, {246, 198, 162}}},
    {R::Hair, 3, {{72, 30, 30}, {112, 50, 38}, {154, 80, 48}}},
    {R::Cloak, 4, {{78, 34, 32}, {120, 54, 38}, {166, 86, 46}, {206, 126, 60}}},
    {R::Amber, 3, {{222, 150, 52}, {248, 198, 92}, {255, 234, 152}}},
    {R::Dress, 3, {{50, 30, 68}, {82, 48, 104}, {116, 72, 140}}},
    {R::Wood, 3, {{64, 40, 30}, {100, 66, 42}, {140, 98, 60}}},
    {R::Serpent, 5, {{28, 44, 22}, {50, 74, 28}, {82, 108, 36}, {122, 146, 52}, {170, 186, 82}}},
    {R::Belly, 2, {{150, 150, 86}, {198, 192, 122}}},
    {R::Brute, 5, {{76, 52, 28}, {118, 82, 34}, {162, 116, 46}, {202, 156, 70}, {234, 198, 112}}},
    {R::Bruise, 4, {{50, 28, 54}, {78, 42, 82}, {110, 62, 110}, {142, 92, 138}}},
    {R::Tongue, 4, {{98, 26, 46}, {152, 46, 66}, {206, 84, 98}, {242, 142, 142}}},
    {R::Crystal, 5, {{58, 30, 98}, {90, 50, 152}, {128, 82, 202}, {172, 128, 238}, {216, 188, 255}}},
    {R::Magic, 5, {{30, 80, 122}, {50, 140, 192}, {102, 210, 242}, {172, 244, 255}, {238, 255, 255}}},
    {R::Parch, 4, {{46, 38, 38}, {66, 56, 50}, {88, 74, 62}, {114, 98, 78}}},
    {R::Gold, 4, {{112, 70, 22}, {172, 120, 32}, {232, 182, 52}, {255, 232, 122}}},
    {R::Iron, 4, {{46, 50, 62}, {82, 88, 102}, {126, 132, 146}, {182, 188, 198}}},
    {R::Red, 4, {{92, 20, 30}, {162, 36, 42}, {222, 72, 62}, {255, 142, 112}}},
    {R::Blue, 4, {{24, 36, 102}, {40, 72, 172}, {82, 132, 232}, {162, 202, 255}}},
    {R::Green, 2, {{40, 200, 64}, {132, 255, 128}}},
    {R::Shadow, 2, {{14, 14, 22}, {20, 20, 28}}},
    {R::Sky, 5, {{62, 40, 82}, {112, 56, 98}, {172, 82, 92}, {222, 122, 92}, {250, 172, 112}}},
    {R::White, 1, {{240, 238, 246}}},
};

// The table takes its length from its rows, so this catches an enum entry added without a row, or
// the reverse.
static_assert(sizeof(kRamps) / sizeof(kRamps[0]) == kRampCount);

struct Layout {
  // Palette index of each ramp's darkest tone: 1 for Ink, 3 for Night, 8 for Slate.
  std::array<int, kRampCount> first{};
  // Indices that no ramp fills, 0 included, keep the zero value and so read as Ink, level 0.
  std::array<R, 256> rampOf{};
  std::array<int, 256> levelOf{};
  std::array<Rgb8, 256> colour{};
  int size = 1;
};

constexpr Layout MakeLayout() {
  Layout l{};
  // Starts past the transparent entry, which also makes the final size count it.
  int next = 1;
  for (int r = 0; r < kRampCount; ++r) {
    l.first[r] = next;
    for (int k = 0; k < kRamps[r].size; ++k) {
      l.rampOf[next] = kRamps[r].id;
      l.levelOf[next] = k;
      l.colour[next] = kRamps[r].tones[k];
      ++next;
    }
  }
  l.size = next;
  return l;
}

constexpr Layout kLayout = MakeLayout();
static_assert(kLayout.size <= 128, "the shared palette holds at most 128 colours");

// Lookups use the enum value as the row number, so two swapped rows would silently give the wrong
// colours.
constexpr bool RampsInOrder() {
  for (int r = 0; r < kRampCount; ++r)
    if (int(kRamps[r].id) != r) return false;
  return true;
}
static_assert(RampsInOrder());

}  // namespace

int RampSize(R ramp) { return kRamps[int(ramp)].size; }

std::uint8_t C(R ramp, int level) {
  const int n = kRamps[int(ramp)].size;
  // Lets callers step past either end: Stone has levels 0 to 3, so level 5 gives 3 and -1 gives 0.
  level = std::clamp(level, 0, n - 1);
  return std::uint8_t(kLayout.first[int(ramp)] + level);
}

R RampOf(std::uint8_t index) { return kLayout.rampOf[index]; }
int LevelOf(std::uint8_t index) { return kLayout.levelOf[index]; }

std::uint8_t Shift(std::uint8_t index, int steps) {
  // Without this, a transparent pixel would read as Ink and come back opaque.
  if (index == 0) return 0;
  return C(RampOf(index), LevelOf(index) + steps);
}

std::uint8_t Drained(std::uint8_t index) {
  if (index == 0) return 0;
  // A tongue or a wound keeps its red, a shade darker: it tells what lies there.
  if (RampOf(index) == R::Tongue || RampOf(index) == R::Red) return Shift(index, -1);
  const Rgb8 c = ColourOf(index);
  const double grey = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
  // Mixes 30% of the channel with 70% grey, then dims to 60%. The lightest Skin (246, 198, 162)
  // has grey 208.4 and becomes about (132, 123, 117), nearest to Stone level 3.
  auto drain = [grey](int v) { return (0.3 * v + 0.7 * grey) * 0.6; };
  const double want[3] = {drain(c.r), drain(c.g), drain(c.b)};
  std::uint8_t best = index;
  double bestDistance = 1e9;
  for (R ramp : {R::Shadow, R::Ink, R::Stone, R::Slate, R::Iron, R::Parch}) {
    for (int level = 0; level < RampSize(ramp); ++level) {
      const Rgb8 t = ColourOf(C(ramp, level));
      const double d = (t.r - want[0]) * (t.r - want[0]) + (t.g - want[1]) * (t.g - want[1]) +
                       (t.b - want[2]) * (t.b - want[2]);
      // The strict comparison keeps the earlier ramp in the list on a tie.
      if (d < bestDistance) bestDistance = d, best = C(ramp, level);
    }
  }
  return best;
}

// Works on its own copy, pixel by pixel, so transparent pixels stay transparent.
IndexedImage Drained(IndexedImage figure) {
  for (std::uint8_t& px : figure.pixels) px = Drained(px);
  return figure;
}

int SharedPaletteSize() { return kLayout.size; }

void LoadSharedPalette(Palette& palette) {
  // Replaces the whole colour array, so earlier entries in the palette are lost.
  palette.colors = kLayout.colour;
  palette.count = kLayout.size;
}

Rgb8 ColourOf(std::uint8_t index) { return kLayout.colour[index]; }

}  // namespace assetgen::art
