// What the browser backend makes of the page's input, in plain C++: keys by
// their physical position (DOM codes), presses latched between frames, and a
// controller in the Gamepad API's standard layout.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "platform/web/key_latch.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/web/dom_keys.h"
#include "platform/web/standard_gamepad.h"

namespace gh {
namespace {

TEST(WebInput, KeysAreNamedByTheirPositionNotTheirLetter) {
  struct Case {
    const char* code;
    int dik;
  } cases[] = {
      {"KeyW", Key::W},       {"KeyA", Key::A},          {"KeyS", Key::S},
      {"KeyD", Key::D},       {"KeyI", Key::I},          {"KeyT", Key::T},
      {"Space", Key::Space},  {"ShiftLeft", Key::LShift}, {"Escape", Key::Escape},
      {"F1", Key::F1},        {"F11", Key::F11},         {"AltLeft", Key::LAlt},
      {"AltRight", Key::RAlt}, {"Enter", Key::Return},   {"NumpadEnter", Key::KeypadEnter},
      {"Minus", Key::Minus},  {"Equal", Key::Equals},    {"NumpadSubtract", Key::KeypadMinus},
      {"NumpadAdd", Key::KeypadPlus}, {"KeyM", Key::M},
  };
  for (const Case& c : cases) EXPECT_EQ(DirectInputForDomCode(c.code), c.dik) << c.code;
  // What a layout prints (the key's `key`) is not a position, and the game
  // leaves keys it never reads to the browser.
  for (const char* other : {"", "w", "W", "KeyW ", "MetaLeft", "AudioVolumeUp", "Unidentified"})
    EXPECT_EQ(DirectInputForDomCode(other), 0) << "'" << other << "'";
}

// The latch as a backend reads it: the events of the time between two frames,
// then one Sample() a frame.
TEST(WebInput, APressBetweenTwoFramesIsDownForExactlyOneFrame) {
  struct Case {
    const char* what;
    std::string events;  // per frame, before it: P press, R release, L focus lost; '|' ends a frame
    std::string down;    // per frame: 1 when the key reads down
  } cases[] = {
      {"a tap inside one frame", "PR|||", "100"},
      {"two taps inside one frame count once", "PRPR|||", "100"},
      {"held across frames", "P|||R|", "1110"},
      {"released and pressed again within a frame", "P|RP||R|", "1110"},
      {"the press comes, the release a frame later", "P|R||", "100"},
      {"focus lost while held: up from the next frame", "P||L||", "1100"},
      {"a tap just before focus is lost still counts", "PL||", "10"},
  };
  for (const Case& c : cases) {
    KeyLatch<258> latch;
    std::string down;
    for (char e : c.events) {
      if (e == 'P') latch.Press(Key::W);
      if (e == 'R') latch.Release(Key::W);
      if (e == 'L') latch.ReleaseAll();
      if (e == '|') down += latch.Sample().test(Key::W) ? '1' : '0';
    }
    EXPECT_EQ(down, c.down) << c.what;
  }
  KeyLatch<258> latch;
  latch.Press(258);  // out of range: ignored, not a crash
  latch.Release(4000);
  EXPECT_TRUE(latch.Sample().none());
}

TEST(WebInput, AStandardGamepadReadsAsTheGamesController) {
  std::array<double, 4> axes = {0.5, -1.0, 1.0, 0.25};
  std::array<double, 17> values{};
  std::array<bool, 17> pressed{};
  values[6] = 0.5;  // left trigger half pulled
  values[7] = 1.0;  // right trigger all the way
  for (int b : {0, 3, 8, 9, 12, 16}) {
    pressed[std::size_t(b)] = true;
    values[std::size_t(b)] = 1;
  }
  const PadState pad =
      PadFromStandardGamepad(axes.data(), 4, values.data(), pressed.data(), 17);
  EXPECT_TRUE(pad.connected);
  const std::array<int, kPadAxes> expectedAxes = {16384, -32767, 32767, 8192, 16384, 32767};
  EXPECT_EQ(pad.axes, expectedAxes);
  std::uint32_t expected = 0;
  for (int b : {kPadA, kPadY, kPadBack, kPadStart, kPadDpadUp, kPadGuide}) expected |= 1u << b;
  EXPECT_EQ(pad.buttons, expected);

  // The triggers are axes, never buttons, however hard they are pulled; the
  // shoulders, sticks and the rest of the pad are where the layout puts them.
  std::array<bool, 17> all{};
  all.fill(true);
  const PadState every = PadFromStandardGamepad(axes.data(), 4, values.data(), all.data(), 17);
  EXPECT_EQ(every.buttons, (1u << kPadButtons) - 1);
}

TEST(WebInput, AShortOrWildGamepadLeavesWhatItLacksAtRest) {
  const double wild[4] = {3.0, -7.0, std::nan(""), -0.0};
  const double values[8] = {0, 0, 0, 0, 0, 0, -2.0, 5.0};
  const bool pressed[8] = {};
  const PadState pad = PadFromStandardGamepad(wild, 4, values, pressed, 8);
  const std::array<int, kPadAxes> clamped = {32767, -32767, 0, 0, 0, 32767};
  EXPECT_EQ(pad.axes, clamped);

  const double two[2] = {-0.5, 0.5};
  const PadState partial = PadFromStandardGamepad(two, 2, values, pressed, 4);
  const std::array<int, kPadAxes> partialAxes = {-16384, 16384, 0, 0, 0, 0};
  EXPECT_EQ(partial.axes, partialAxes);
  EXPECT_EQ(partial.buttons, 0u);
  EXPECT_TRUE(partial.connected);
}

}  // namespace
}  // namespace gh
