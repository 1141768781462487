/*
 * Checks the table that ties DirectInput key codes to SDL scancodes. One test looks up a list of
 * keys by code and by script name, and the other walks the whole table for repeats and codes out
 * of range.
 */
#include <set>

#include <gtest/gtest.h>

#include "platform/common/key_map.h"
#include "platform/platform.h"
#include "platform/script.h"

namespace gh {
namespace {

TEST(KeyMap, TheGamesKeysReachTheirKeysOnTheKeyboardAndInScripts) {
  const struct {
    int dik;
    SDL_Scancode sdl;
    const char* scriptName;
  } cases[] = {
      {Key::W, SDL_SCANCODE_W, "W"},         {Key::A, SDL_SCANCODE_A, "A"},
      {Key::S, SDL_SCANCODE_S, "S"},         {Key::D, SDL_SCANCODE_D, "D"},
      {Key::I, SDL_SCANCODE_I, "I"},         {Key::T, SDL_SCANCODE_T, "T"},
      {Key::Space, SDL_SCANCODE_SPACE, "Space"}, {Key::LShift, SDL_SCANCODE_LSHIFT, "Shift"},
      {Key::Escape, SDL_SCANCODE_ESCAPE, "Escape"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScancodeForDirectInput(c.dik), c.sdl) << c.scriptName;
    EXPECT_EQ(ScriptKeyCode(c.scriptName), c.dik) << c.scriptName;
  }
  // Neither end of the byte range belongs to a key; a lookup that finds nothing answers UNKNOWN.
  EXPECT_EQ(ScancodeForDirectInput(0x00), SDL_SCANCODE_UNKNOWN);
  EXPECT_EQ(ScancodeForDirectInput(0xFF), SDL_SCANCODE_UNKNOWN);
}

TEST(KeyMap, EveryCodeNamesOneKeyAndFitsTheKeyTable) {
  std::set<int> codes;
  std::set<int> scancodes;
  for (const KeyMap& k : DirectInputKeys()) {
    // insert().second is false for a value already in the set, which catches a repeat.
    EXPECT_TRUE(codes.insert(k.dik).second) << "code " << k.dik << " twice";
    EXPECT_TRUE(scancodes.insert(k.sdl).second) << "scancode " << k.sdl << " twice";
    EXPECT_GT(k.dik, 0);
    EXPECT_LT(k.dik, 256);
  }
}

}  // namespace
}  // namespace gh
