/*
 * Builds two constant tables by including the same row list twice, each time with different row
 * macros defined, and hands them out as spans. Row order in that list becomes the order callers
 * see.
 */
#include "app/asset_catalogue.h"

namespace gh {

namespace {

constexpr CatalogueSheet kSheets[] = {
#define GH_SHEET(name, id, load) {id, #name, AssetLoad::load},
#include "app/asset_catalogue.inc"
};

constexpr CatalogueSound kSounds[] = {
#define GH_EFFECT(name, id, level, synth, what) \
  {id, #name, AssetLoad::AtStart, SoundLevel::level, what},
#define GH_MUSIC(name, id, load, piece, what) {id, #name, AssetLoad::load, SoundLevel::Music, what},
#include "app/asset_catalogue.inc"
};

}  // namespace

std::span<const CatalogueSheet> SheetCatalogue() { return kSheets; }
std::span<const CatalogueSound> SoundCatalogue() { return kSounds; }

}  // namespace gh
