/*
 * Translates between the game's own keys and the player's by comparing matching slots of two
 * arrays, both in the order of KeyAction.
 */
#include "input/bindings.h"

namespace gh {

int BoundKey(const KeyBindings& keys, int code) {
  for (int a = 0; a < kKeyActions; ++a)
    if (kDefaultKeys[std::size_t(a)] == code) return keys[std::size_t(a)];
  return code;
}

bool KeyTakenByAction(const KeyBindings& keys, int code) {
  for (int a = 0; a < kKeyActions; ++a)
    if (keys[std::size_t(a)] == code && kDefaultKeys[std::size_t(a)] != code) return true;
  return false;
}

}  // namespace gh
