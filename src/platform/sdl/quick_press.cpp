/*
 * Queues a press event and then its release through one shared template, with each public function
 * filling in only its own device's fields.
 */
#include "platform/sdl/quick_press.h"

#include <SDL.h>

#include "platform/common/key_map.h"
#include "platform/platform.h"

namespace gh {

namespace {

// A press and its release, one event each; `fill` sets what the device says.
template <typename Fill>
void PushPressAndRelease(Uint32 down, Uint32 up, Fill fill) {
  for (const Uint32 type : {down, up}) {
    SDL_Event event;
    // Zeroing leaves key.repeat at 0, and LatchPress ignores a key press that is a repeat.
    SDL_zero(event);
    event.type = type;
    fill(event, Uint8(type == down ? SDL_PRESSED : SDL_RELEASED));
    // Pushed events leave SDL's polled device state unchanged, so SampleInput sees the press only
    // through the latch.
    SDL_PushEvent(&event);
  }
}

}  // namespace

void PushQuickKeyPress(int dik) {
  PushPressAndRelease(SDL_KEYDOWN, SDL_KEYUP, [dik](SDL_Event& event, Uint8 state) {
    event.key.state = state;
    event.key.keysym.scancode = ScancodeForDirectInput(dik);
  });
}

void PushQuickClick(int button) {
  PushPressAndRelease(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, [button](SDL_Event& event, Uint8 state) {
    event.button.state = state;
    event.button.button = button == kMouseRight ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
  });
}

void PushQuickPadPress(int instanceId, int button) {
  PushPressAndRelease(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP,
                      [instanceId, button](SDL_Event& event, Uint8 state) {
                        event.cbutton.state = state;
                        // LatchPress drops a press whose id is not the open controller's.
                        event.cbutton.which = instanceId;
                        // PadButton order matches SDL's numbering, so 0 is A in both.
                        event.cbutton.button = Uint8(button);
                      });
}

}  // namespace gh
