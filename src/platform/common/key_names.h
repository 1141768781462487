// The keys the game can name, each by the name SDL gives its scancode
// (SDL_GetScancodeName): the names a player writes in the settings file and
// a script writes with spaces left out ("Left Shift", `LeftShift`). Kept as
// a table of our own so every backend, the page's included, reads the same.
#pragma once

#include <span>
#include <string_view>

namespace gh {

struct KeyNameRow {
  int dik;           // the DirectInput scan code the game reads
  const char* name;  // SDL's name of the key
};

std::span<const KeyNameRow> NamedKeys();
// SDL's name of the key, "" for a code the table does not hold.
const char* KeyNameOfCode(int dik);
// The key a name means, -1 when none; spaces are ignored ("LeftShift").
int KeyCodeOfName(std::string_view name);

}  // namespace gh
