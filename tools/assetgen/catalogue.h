// Everything the generator makes: each sheet and each sound, by id. The ids
// and the sounds' rows come from the game's catalogue (app/asset_catalogue.inc).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image.h"

namespace assetgen {

struct SheetSpec {
  int id;
  int width, height;
  int gridX, gridY;  // preview grid (the sheet's main cell size), 0 for none
  // Draws the sheet into `image` (already sized and black) with `palette`.
  std::function<void(IndexedImage& image, Palette& palette)> draw;
};

struct SoundSpec {
  int id;            // resource id; 0 for the victory music file "Sor.wav"
  std::string name;  // what it is, for previews
  // Mono 16-bit samples at kSampleRate.
  std::function<std::vector<std::int16_t>()> render;
};

constexpr int kSampleRate = 44100;

std::vector<SheetSpec> AllSheets();
std::vector<SoundSpec> AllSounds();

// The game's id headers: every sheet id of the catalogue by name, and one
// header a sound (app/sounds/<name>.h) with its id.
std::string SheetIdHeader();
struct IdHeader {
  std::string file;  // its name
  std::string text;
};
std::vector<IdHeader> SoundIdHeaders();
// The catalogue's sheet ids that AllSheets() leaves undrawn and the drawn ones
// the catalogue does not list; empty when the two agree.
std::string SheetsMissingFromEitherSide();

std::vector<std::uint8_t> EncodeWav16Mono(const std::vector<std::int16_t>& samples, int rate);

}  // namespace assetgen
