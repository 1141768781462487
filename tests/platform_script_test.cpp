// Input scripts: parsing (good lines and every kind of malformed line), the
// inputs a script holds frame by frame, and recordings that replay the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/script.h"

namespace gh {
namespace {

namespace fs = std::filesystem;

TEST(ScriptParse, GoodLinesBecomeCommands) {
  struct Case {
    const char* text;
    int frame;
    ScriptOp op;
    int a, b;
    const char* path;
  } cases[] = {
      {"0 mouse 10 20", 0, ScriptOp::Mouse, 10, 20, ""},
      {"  12\tmouse  -5 400   # outside the screen is accepted", 12, ScriptOp::Mouse, -5, 400, ""},
      {"5 down W", 5, ScriptOp::Down, Key::W, 0, ""},
      {"5 up Shift", 5, ScriptOp::Up, Key::LShift, 0, ""},
      {"6 down right", 6, ScriptOp::Down, kScriptMouseRight, 0, ""},
      {"3 tap Space", 3, ScriptOp::Tap, Key::Space, 1, ""},
      {"3 tap left 4", 3, ScriptOp::Tap, kScriptMouseLeft, 4, ""},
      {"7 shot out/title.png", 7, ScriptOp::Shot, 0, 0, "out/title.png"},
      {"7 state end.json", 7, ScriptOp::State, 0, 0, "end.json"},
      {"9 quit", 9, ScriptOp::Quit, 0, 0, ""},
      {"4 focus lost", 4, ScriptOp::Focus, 0, 0, ""},
      {"6 focus gained", 6, ScriptOp::Focus, 1, 0, ""},
      {"2 tap F1", 2, ScriptOp::Tap, Key::F1, 1, ""},
      {"2 down Alt", 2, ScriptOp::Down, Key::LAlt, 0, ""},
      {"2 tap Plus 3", 2, ScriptOp::Tap, Key::Equals, 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(c.text, "s.txt", script, error)) << error;
    ASSERT_EQ(script.lines.size(), 1u);
    const ScriptLine& l = script.lines[0];
    EXPECT_EQ(l.frame, c.frame);
    EXPECT_EQ(l.op, c.op);
    if (c.op == ScriptOp::Mouse || c.op == ScriptOp::Tap) {
      EXPECT_EQ(l.b, c.b);
    }
    if (c.op != ScriptOp::Shot && c.op != ScriptOp::State && c.op != ScriptOp::Quit) {
      EXPECT_EQ(l.a, c.a);
    }
    EXPECT_EQ(l.path, c.path);
    EXPECT_EQ(l.lineNo, 1);
  }
}

TEST(ScriptParse, SeedCommentsAndOrder) {
  Script script;
  std::string error;
  const std::string text =
      "# gloamhold input script 1\n"
      "0 seed 18446744073709551615\n"
      "\n"
      "5 quit\r\n"
      "0 down W\n"
      "5 up W   # released as the window closes\n"
      "0 mouse 1 1\n";
  ASSERT_TRUE(ParseScript(text, "s.txt", script, error)) << error;
  ASSERT_TRUE(script.seed.has_value());
  EXPECT_EQ(*script.seed, 18446744073709551615ull);
  ASSERT_EQ(script.lines.size(), 4u);
  // Sorted by frame; within a frame the file's order stands.
  const ScriptOp ops[] = {ScriptOp::Down, ScriptOp::Mouse, ScriptOp::Quit, ScriptOp::Up};
  const int lineNos[] = {5, 7, 4, 6};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(script.lines[i].op, ops[i]) << i;
    EXPECT_EQ(script.lines[i].lineNo, lineNos[i]) << i;
  }
}

TEST(ScriptParse, MalformedLinesNameFileAndLine) {
  const char* bad[] = {
      "x mouse 1 2",      "-1 quit",        "99999999999 quit", "1",
      "1 jump",           "1 down Q",       "1 down w",         "1 down",
      "1 down W A",       "1 mouse 1",      "1 mouse a 2",      "1 mouse 1 2 3",
      "1 mouse 1.5 2",    "1 tap W 0",      "1 tap W -2",       "1 tap W x",
      "1 tap",            "1 quit now",     "0 seed -4",        "0 seed abc",
      "0 seed",           "1 shot",         "1 state a.json b", "1 up Ctrl",
      "1 focus",          "1 focus away",   "1 focus lost now", "1 tap F13",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    Script script;
    script.seed = 7;
    std::string error;
    const std::string text = std::string("# header\n\n0 mouse 1 1\n") + line + "\n9 quit\n";
    EXPECT_FALSE(ParseScript(text, "play.txt", script, error));
    EXPECT_EQ(error.rfind("play.txt:4: ", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("play.txt:4: ").size());
    EXPECT_EQ(script.seed, 7u);  // a failed parse leaves the script alone
  }
}

// A script line's error quotes the bad word, but a huge or binary word must
// not flood the terminal or reach it as control bytes, whichever command it
// follows.
TEST(ScriptParse, ErrorsQuoteABadWordCutShortWithControlBytesEscaped) {
  const std::string hostile = "\x1b]0;owned\x07" + std::string(5000, 'P') + "\xff\xff";
  const std::string lines[] = {
      "1 focus " + hostile,     "1 down " + hostile,   "1 up " + hostile,
      "1 tap " + hostile,       "1 tap W " + hostile,  "1 mouse " + hostile + " 2",
      "0 seed " + hostile,      "1 " + hostile,        hostile + " quit",
      "1 quit " + hostile,      "1 pad " + hostile,    "1 pad axis " + hostile + " 1",
      "1 pad axis leftx " + hostile, "1 pad down " + hostile, "1 pad tap a " + hostile,
      "1 pad connect " + hostile,
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line.substr(0, 12));
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript(line + "\n", "play.txt", script, error));
    EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
    for (unsigned char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << error.substr(0, 400);
  }
}

TEST(ScriptParse, MissingFileIsAnError) {
  Script script;
  std::string error;
  EXPECT_FALSE(LoadScriptFile("/nonexistent/dir/play.txt", script, error));
  EXPECT_NE(error.find("/nonexistent/dir/play.txt"), std::string::npos);
}

TEST(ScriptInputTest, DownUpAndTapHoldForTheirFrames) {
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("2 tap W 3\n"
                          "4 down A\n6 up A\n"
                          "1 down S\n1 up S\n"
                          "3 tap D\n"
                          "5 down Escape\n5 tap Escape 1\n6 tap Escape 2\n7 up Escape\n"
                          "2 mouse 30 40\n5 mouse 7 8\n",
                          "s", script, error))
      << error;
  // Expected holding per frame 0..8, as a string of 0/1. S goes down and up
  // in one frame: one press, down for that frame only.
  struct Expect {
    int code;
    const char* frames;
  } expect[] = {
      {Key::W, "001110000"}, {Key::A, "000011000"},      {Key::S, "010000000"},
      {Key::D, "000100000"}, {Key::Escape, "000001100"},
  };
  ScriptInput in(&script);
  const int mouse[9][2] = {{0, 0}, {0, 0}, {30, 40}, {30, 40}, {30, 40},
                           {7, 8}, {7, 8}, {7, 8},   {7, 8}};
  for (int f = 0; f < 9; ++f) {
    in.Advance(f);
    for (const Expect& e : expect)
      EXPECT_EQ(in.Held(e.code), e.frames[f] == '1') << "code " << e.code << " frame " << f;
    EXPECT_EQ(in.mouseX(), mouse[f][0]) << f;
    EXPECT_EQ(in.mouseY(), mouse[f][1]) << f;
  }
}

TEST(ScriptInputTest, QuitShotsAndStatesBelongToTheirFrame) {
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("3 shot a.png\n3 state s.json\n3 shot b.png\n4 quit\n", "s", script,
                          error));
  ScriptInput in(&script);
  EXPECT_FALSE(in.quitAt(3));
  EXPECT_TRUE(in.quitAt(4));
  EXPECT_EQ(in.ShotsAt(3), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_TRUE(in.ShotsAt(4).empty());
  EXPECT_EQ(in.StatesAt(3), (std::vector<std::string>{"s.json"}));

  ScriptInput none(nullptr);
  none.Advance(0);
  EXPECT_FALSE(none.Held(Key::W));
  EXPECT_FALSE(none.quitAt(0));
}

TEST(ScriptRecorderTest, RecordingReplaysTheSameInputEveryFrame) {
  const fs::path dir = fs::temp_directory_path() / ("gh_rec_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "rec.txt").string();

  // What a player did: index in kRecordedInputs -> bit.
  auto bit = [](int code) {
    for (std::size_t i = 0; i < kRecordedInputs.size(); ++i)
      if (kRecordedInputs[i] == code) return 1u << i;
    return 0u;
  };
  struct Sample {
    int x, y;
    std::uint32_t held;
  } samples[] = {
      {0, 0, 0},
      {12, 34, bit(Key::W)},
      {12, 34, bit(Key::W) | bit(kScriptMouseLeft)},
      {319, 239, bit(kScriptMouseLeft) | bit(Key::LShift)},
      {319, 239, bit(kScriptMouseRight) | bit(Key::Escape) | bit(Key::Space)},
      {5, 5, bit(Key::F1) | bit(Key::LAlt) | bit(Key::Return)},
  };
  const bool focused[] = {true, true, false, false, true, true};
  {
    ScriptRecorder rec;
    ASSERT_TRUE(rec.Open(path, 987654321));
    for (int f = 0; f < 6; ++f) {
      rec.Focus(f, focused[f]);
      rec.Frame(f, samples[f].x, samples[f].y, samples[f].held);
    }
    rec.Quit(5);
  }
  std::ifstream in(path);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "# gloamhold input script 1");

  Script script;
  std::string error;
  ASSERT_TRUE(LoadScriptFile(path, script, error)) << error;
  EXPECT_EQ(script.seed, 987654321u);
  ScriptInput replay(&script);
  for (int f = 0; f < 6; ++f) {
    replay.Advance(f);
    EXPECT_EQ(replay.mouseX(), samples[f].x) << f;
    EXPECT_EQ(replay.mouseY(), samples[f].y) << f;
    for (std::size_t i = 0; i < kRecordedInputs.size(); ++i)
      EXPECT_EQ(replay.Held(kRecordedInputs[i]), (samples[f].held >> i & 1) != 0)
          << "frame " << f << " input " << ScriptKeyName(kRecordedInputs[i]);
    EXPECT_EQ(replay.quitAt(f), f == 5);
    EXPECT_EQ(replay.focused(), focused[f]) << f;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gh
