// The asset catalogue as the game reads it at run time: every sheet and sound
// with its id, in the order start-up loads them (app/asset_catalogue.inc holds
// the rows). Only start-up and the tests read it; the rules name ids through
// app/sheet_ids.h and app/sounds/<name>.h, which the asset generator writes.
#pragma once

#include <span>

namespace gh {

// When a resource is loaded.
enum class AssetLoad {
  AtStart,     // by start-up, in the catalogue's order (the title music into the music slot)
  WhenShown,   // a sheet loaded when it is first drawn
  WhenPlayed,  // a piece of music loaded into the music slot when it starts
  FromFile,    // the victory music, read from a file beside the game
  Never,       // in the data, never loaded
};

// How loud an effect is made; music has its own level.
enum class SoundLevel { Effect, Tick, QuietTick, Music };

struct CatalogueSheet {
  int id;
  const char* name;
  AssetLoad load;
};

struct CatalogueSound {
  int id;
  const char* name;
  AssetLoad load;
  SoundLevel level;
  const char* what;
};

std::span<const CatalogueSheet> SheetCatalogue();
std::span<const CatalogueSound> SoundCatalogue();

}  // namespace gh
