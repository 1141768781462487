#include "platform/sdl/quick_press.h"

#include <SDL.h>

#include "platform/common/key_map.h"
#include "platform/platform.h"

namespace gh {

void PushQuickKeyPress(int dik) {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = ScancodeForDirectInput(dik);
    SDL_PushEvent(&event);
  }
}

void PushQuickClick(int button) {
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    event.button.button = button == kMouseRight ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
  }
}

}  // namespace gh
