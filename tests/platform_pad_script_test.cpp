// The controller's lines in input scripts: read, followed frame by frame,
// and written by a recording so that they read back the same.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/script.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

// A bad script fails the test here but does not stop it: EXPECT is used because gtest's ASSERT
// macros cannot return from a function that yields a value.
Script Parse(const std::string& text) {
  Script s;
  std::string error;
  EXPECT_TRUE(ParseScript(text, "s.txt", s, error)) << error;
  return s;
}

TEST(PadScript, MalformedPadLinesAreErrorsThatNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"0 pad\n", "s.txt:1: missing what the pad does"},
      {"0 pad wiggle\n", "s.txt:1: unknown pad command 'wiggle'"},
      {"0 pad axis leftz 0.5\n", "s.txt:1: unknown pad axis 'leftz'"},
      {"0 pad axis leftx\n", "s.txt:1: missing argument to 'pad axis'"},
      {"0 pad axis leftx 1.5\n", "s.txt:1: pad axis value must be a number from -1 to 1"},
      {"0 pad axis leftx nan\n", "s.txt:1: pad axis value must be"},
      {"0 pad axis lefttrigger -0.5\n", "s.txt:1: pad axis value must be a number from 0 to 1"},
      {"\n0 pad down z\n", "s.txt:2: unknown pad button 'z'"},
      {"0 pad down A\n", "s.txt:1: unknown pad button 'A'"},
      {"0 pad tap a 0\n", "s.txt:1: tap length must be"},
      {"0 pad connect now\n", "s.txt:1: extra argument to 'pad connect': 'now'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Script s;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "s.txt", s, error));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // entries such as "tap length must be" may stop before the message does.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

TEST(PadScript, TheControllerHoldsWhatTheLinesSayAndAPulledPadHoldsNothing) {
  const Script script = Parse(
      "0 pad connect\n"
      "1 pad axis leftx 0.5\n"
      "1 pad axis righttrigger 1\n"
      "2 pad down a\n"
      "2 pad tap start 2\n"
      "5 pad disconnect\n"
      "6 pad down b\n");  // any pad line finds one connected
  ScriptInput in(&script);
  struct Expect {
    bool connected;
    int leftx, rightTrigger;
    std::uint32_t buttons;
  };
  const std::uint32_t a = 1u << kPadA, b = 1u << kPadB, start = 1u << kPadStart;
  // One row per frame. The two-frame tap of start covers frames 2 and 3 and is gone in frame 4,
  // while a, which has no up line, lasts until the disconnect in frame 5. Frame 6 reconnects with
  // b alone: neither a nor the axis values come back.
  const Expect frames[] = {
      {true, 0, 0, 0},           {true, 16384, kPadAxisMax, 0},
      {true, 16384, kPadAxisMax, a | start}, {true, 16384, kPadAxisMax, a | start},
      {true, 16384, kPadAxisMax, a},         {false, 0, 0, 0},
      {true, 0, 0, b},
  };
  for (int f = 0; f < 7; ++f) {
    SCOPED_TRACE(f);
    in.Advance(f);
    const PadState pad = in.Pad();
    EXPECT_EQ(pad.connected, frames[f].connected);
    EXPECT_EQ(pad.axes[kPadLeftX], frames[f].leftx);
    EXPECT_EQ(pad.axes[kPadRightTrigger], frames[f].rightTrigger);
    EXPECT_EQ(pad.buttons, frames[f].buttons);
  }
}

using PadRecording = test::InTempDir;

// Whatever the controller reported, frame by frame, a replay of the
// recording reports again: every axis value to the unit, plugged and pulled.
TEST_F(PadRecording, ARecordedControllerReplaysFrameForFrame) {
  std::vector<PadState> frames(8);
  frames[1].connected = true;
  frames[2] = frames[1];
  // Both extremes and a single unit: scripts hold axes as fractions, and one unit in 32767 is
  // about 0.00003, so a recording written with too few digits would fail here.
  frames[2].axes = {-kPadAxisMax, 1, 12345, -32767, 0, 32767};
  frames[3] = frames[2];
  frames[3].axes[kPadLeftX] = -3;
  frames[3].buttons = 1u << kPadA | 1u << kPadDpadRight;
  frames[4] = frames[3];
  // A is let go while right stays held, so the two buttons must be recorded independently.
  frames[4].buttons = 1u << kPadDpadRight;
  // frames[5] pulled out; frames[6] plugged back holding B
  frames[6].connected = true;
  frames[6].buttons = 1u << kPadB;
  frames[7] = frames[6];
  frames[7].axes[kPadRightY] = 9999;
  {
    // The inner scope destroys the recorder before the file is loaded below, so the replay reads a
    // finished recording.
    ScriptRecorder recorder;
    ASSERT_TRUE(recorder.Open("r.txt", 7, kNoMission));
    for (int f = 0; f < 8; ++f) {
      recorder.Pad(f, frames[std::size_t(f)]);
      recorder.Frame(f, 0, 0, 0);
    }
  }
  Script script;
  std::string error;
  ASSERT_TRUE(LoadScriptFile("r.txt", script, error)) << error;
  ScriptInput in(&script);
  for (int f = 0; f < 8; ++f) {
    SCOPED_TRACE(f);
    in.Advance(f);
    EXPECT_EQ(in.Pad(), frames[std::size_t(f)]);
  }
}

}  // namespace
}  // namespace gh
