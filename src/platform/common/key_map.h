// The keyboard as the game names it: DirectInput scan codes, and the SDL
// scancodes of the same keys.
#pragma once

#include <SDL_scancode.h>

#include <span>

namespace gh {

struct KeyMap {
  int dik;
  SDL_Scancode sdl;
};

std::span<const KeyMap> DirectInputKeys();
// SDL_SCANCODE_UNKNOWN for a code the game never names.
SDL_Scancode ScancodeForDirectInput(int dik);

}  // namespace gh
