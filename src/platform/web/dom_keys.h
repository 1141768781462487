// The keyboard as a web page sees it: a key's physical position is its DOM
// `code` ("KeyW" is the key under the left hand's ring finger, whatever the
// layout prints on it), named here by the game's DirectInput scan codes.
#pragma once

#include <string_view>

namespace gh {

// The DirectInput scan code of the key at DOM code `code`; 0 for a key the
// game never names.
int DirectInputForDomCode(std::string_view code);

// Whether the game acts on the key at DOM code `code` (walking, the slide,
// the windows, pause, the menus, the controls card, volume, full screen): only those
// are kept from the browser, whose own keys (F5, Tab, Backspace) stay its own.
bool GameReadsDomCode(std::string_view code);

}  // namespace gh
