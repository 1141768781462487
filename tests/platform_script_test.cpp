// Input scripts: parsing (good lines and every kind of malformed line), the
// inputs a script holds frame by frame, and recordings that replay the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/script.h"
#include "support/full_disk.h"

namespace gh {
namespace {

namespace fs = std::filesystem;

TEST(ScriptParse, GoodLinesBecomeCommands) {
  // What a and b hold depends on the command: mouse x and y, a key or mouse button code, a tap's
  // length in b, or 1 and 0 for focus gained and lost. A tap with no length lasts one frame, so '3
  // tap Space' expects b to be 1.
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
    // Only the fields a command uses are compared: b for mouse and tap, and a for all but shot,
    // state and quit.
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
  // The seed is the largest unsigned 64-bit value. One line ends in a carriage return and a
  // newline, and another has a comment after its command; neither may upset the parse. The seed
  // goes to its own field, so seven lines of text leave four commands.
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
      "1 jump",           "1 down Enter",       "1 down w",         "1 down",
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
  // The word is 5012 bytes: ten with an escape and a bell among them, 5000 letters, and two bytes
  // that UTF-8 never uses.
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

// A number the line's field cannot hold is said to be too large, with the
// most it can be; what is no number at all is still "not a whole number".
TEST(ScriptParse, ANumberBeyondItsRangeIsTooLarge) {
  // The limits are those of a 32-bit int and, for the seed, an unsigned 64-bit number:
  // 18446744073709551616 is one past its end. '9x' and '9e9' begin with a digit but are not whole
  // numbers, so they get the other message.
  const struct {
    const char* line;
    const char* said;
  } cases[] = {
      {"99999999999 quit", "frame '99999999999' is too large (at most 2147483647)"},
      {"0 tap W 99999999999", "tap length '99999999999' is too large (at most 2147483647)"},
      {"0 pad tap a 99999999999", "tap length '99999999999' is too large (at most 2147483647)"},
      {"0 mouse 99999999999 1", "mouse x '99999999999' is too large (at most 2147483647)"},
      {"0 mouse 1 -99999999999", "mouse y '-99999999999' is too small (at least -2147483648)"},
      {"0 seed 18446744073709551616", "seed '18446744073709551616' is too large (at most 18446744073709551615)"},
      {"9x quit", "frame is not a whole number: '9x'"},
      {"0 tap W 9e9", "tap length must be a whole number of at least 1, not '9e9'"},
  };
  for (const auto& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript(std::string(c.line) + "\n", "play.txt", script, error)) << c.line;
    EXPECT_EQ(error, std::string("play.txt:1: ") + c.said);
  }
}

// An editor's byte-order mark would otherwise read as garbage before the
// first frame number.
TEST(ScriptParse, AByteOrderMarkIsNamed) {
  // The first literal is split because a hex escape takes in every hex digit that follows, so the
  // last byte of the mark would run on into the frame number. The UTF-16 text holds zero bytes, so
  // its length, 8, is given; without it the string would end at the first zero.
  const struct {
    std::string text;
    const char* said;
  } cases[] = {
      {"\xEF\xBB\xBF" "0 mouse 1 2\n", "play.txt:1: the script starts with a UTF-8 byte-order mark"},
      {std::string("\xFF\xFE" "0\0 \0q\0", 8), "play.txt:1: the script starts with a UTF-16 byte-order mark"},
  };
  for (const auto& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "play.txt", script, error));
    EXPECT_EQ(error.rfind(c.said, 0), 0u) << error;
  }
}

// Messages quote what they name with every byte that is not part of a
// printable UTF-8 character escaped, so a terminal shows exactly those bytes.
TEST(PrintableTokenTest, EscapesEveryByteThatIsNotPrintableUtf8) {
  // The last case is 63 + 6 = 69 bytes. The character that begins at offset 63 is kept whole
  // though it ends past 64, the next is dropped, and the full size is added.
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain words", "plain words"},
      {"任務選択", "任務選択"},
      {"\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE"},  // a four-byte character is kept
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1B[2J\x7F", "\\x1B[2J\\x7F"},
      {"\xFF\xFE", "\\xFF\\xFE"},                       // never UTF-8
      {"\xC0\xAF", "\\xC0\\xAF"},                       // an overlong '/'
      {"\xE4\xBB", "\\xE4\\xBB"},                       // a character cut short
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},             // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},   // beyond U+10FFFF
      {"\xC2\x9B" "31m", "\\xC2\\x9B" "31m"},             // the 8-bit control sequence introducer
      {"abc\xE2\x80\xAE" "cba", "abc\\xE2\\x80\\xAE" "cba"},  // right-to-left override
      {std::string(63, 'a') + "任務", std::string(63, 'a') + "任... (69 bytes)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrintableToken(c.in), c.out);
    EXPECT_TRUE(IsPrintableText(PrintableToken(c.in))) << c.out;
    // Up to 64 bytes nothing is cut, so a text here is printable exactly when it comes back
    // unchanged. Longer text is left out of this check because cutting changes it even when each
    // character is printable.
    if (c.in.size() <= 64) {
      EXPECT_EQ(IsPrintableText(c.in), c.in == c.out) << c.out;
    }
  }
  Script script;
  std::string error;
  // The file name goes through the same escaping as the word: E4 opens a three-byte character, but
  // 'y' cannot continue it.
  EXPECT_FALSE(ParseScript("1 down \xFF\xFEW\n", "pl\xE4y.txt", script, error));
  EXPECT_EQ(error, "pl\\xE4y.txt:1: unknown key '\\xFF\\xFEW'");
}

TEST(ScriptParse, AFileOverTheLimitIsRefusedUnread) {
  const fs::path dir = fs::temp_directory_path() / ("gh_big_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "big.txt").string();
  std::ofstream(path) << "0 quit\n";
  // Shifting by 20 turns megabytes into bytes: 64 MB is 67108864, and one more byte is over the
  // limit. The widening comes before the shift so the result cannot overflow an int.
  fs::resize_file(path, (std::uintmax_t(kMaxScriptMegabytes) << 20) + 1);  // sparse: no disk taken
  Script script;
  std::string error;
  EXPECT_FALSE(LoadScriptFile(path, script, error));
  EXPECT_NE(error.find("big.txt: too large for a script (at most 64 MB)"), std::string::npos) << error;
  fs::remove_all(dir);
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
  // Escape shows how the commands meet. The tap at 6 would last through 7, but the up at 7 ends
  // it, and the one-frame tap at 5 leaves no gap before 6; so it is held in frames 5 and 6 only.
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
  // No Advance has run here: quits, shots and states are looked up by the frame asked for.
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
      if (kRecordedInputs[i] == code) return RecordedMask{1} << i;
    ADD_FAILURE() << "not recorded: " << code;
    return RecordedMask{0};
  };
  struct Sample {
    int x, y;
    RecordedMask held;
  } samples[] = {
      {0, 0, 0},
      {12, 34, bit(Key::W)},
      {12, 34, bit(Key::W) | bit(kScriptMouseLeft)},
      {319, 239, bit(kScriptMouseLeft) | bit(Key::LShift)},
      {319, 239, bit(kScriptMouseRight) | bit(Key::Escape) | bit(Key::Space)},
      {5, 5, bit(Key::F1) | bit(Key::LAlt) | bit(Key::Return)},
      // Keys a player binds: Q, 1, Right Shift and Right Alt, past bit 32.
      {5, 5, bit(0x10) | bit(0x02) | bit(0x36) | bit(Key::RAlt) | bit(Key::Up)},
  };
  const bool focused[] = {true, true, false, false, true, true, true};
  constexpr int kFrames = int(std::size(samples));
  {
    ScriptRecorder rec;
    ASSERT_TRUE(rec.Open(path, 987654321, 2));
    for (int f = 0; f < kFrames; ++f) {
      rec.Focus(f, focused[f]);
      rec.Frame(f, samples[f].x, samples[f].y, samples[f].held);
    }
    rec.Quit(kFrames - 1);
  }
  std::ifstream in(path);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "# gloamhold input script 1 mission 2 seed 987654321");

  Script script;
  std::string error;
  ASSERT_TRUE(LoadScriptFile(path, script, error)) << error;
  EXPECT_EQ(script.seed, 987654321u);
  EXPECT_EQ(script.mission, 2);
  ScriptInput replay(&script);
  for (int f = 0; f < kFrames; ++f) {
    replay.Advance(f);
    EXPECT_EQ(replay.mouseX(), samples[f].x) << f;
    EXPECT_EQ(replay.mouseY(), samples[f].y) << f;
    for (std::size_t i = 0; i < kRecordedInputs.size(); ++i)
      EXPECT_EQ(replay.Held(kRecordedInputs[i]), (samples[f].held >> i & 1) != 0)
          << "frame " << f << " input " << ScriptKeyName(kRecordedInputs[i]);
    EXPECT_EQ(replay.quitAt(f), f == kFrames - 1);
    EXPECT_EQ(replay.focused(), focused[f]) << f;
  }
  fs::remove_all(dir);
}

// The disk refuses the recording: it is said once, and the recorder says it
// failed, so the run can end with a failure.
TEST(ScriptRecorderTest, ARecordingTheDiskRefusesIsSaid) {
  const fs::path dir = fs::temp_directory_path() / ("gh_full_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "full.txt").string();
  std::string said;
  {
    test::FullDisk full(8);
    ScriptRecorder rec;
    EXPECT_FALSE(rec.Open(path, 5, kNoMission));
    rec.Frame(0, 10, 10, 1);
    rec.Quit(1);
    rec.Close();
    EXPECT_TRUE(rec.failed());
    said = full.said();
  }
  EXPECT_NE(said.find("could not write the recording " + path + " (File too large)"),
            std::string::npos)
      << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  fs::remove_all(dir);
}

// Only a regular file records: a pipe without a reader or a device is
// refused at once, untouched, and nothing waits.
TEST(ScriptRecorderTest, ARecordingIntoAPipeOrADeviceIsRefusedAtOnce) {
  const fs::path dir = fs::temp_directory_path() / ("gh_fifo_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    ::testing::internal::CaptureStderr();
    ScriptRecorder rec;
    EXPECT_FALSE(rec.Open(path, 5, kNoMission));
    EXPECT_TRUE(rec.failed());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("(not a regular file)"), std::string::npos) << said;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  fs::remove_all(dir);
}

// A recording names the mission it started in; old ones that do not, and
// hand-written scripts, still read. A recording cut inside its last line is
// refused: the number it ends with may be only the start of one.
TEST(ScriptTest, ARecordingsFirstLineNamesItsMissionAndACutOneIsRefused) {
  const struct {
    const char* text;
    bool reads;
    std::optional<int> mission;
  } cases[] = {
      {"# gloamhold input script 1 mission 3 seed 9\n0 seed 9\n5 mouse 150 20\n", true, 3},
      {"# gloamhold input script 1 mission none seed 9\n0 seed 9\n", true, kNoMission},
      {"# gloamhold input script 1\n0 seed 1\n5 mouse 150 20\n", true, std::nullopt},
      {"# a hand-written script\n5 mouse 150 2", true, std::nullopt},
      {"# gloamhold input script 1 mission 3 seed 9\n0 seed 9\n5 mouse 150 2", false, std::nullopt},
      {"# gloamhold input script 1\n0 seed 1\n5 mouse 15", false, std::nullopt},
      {"# gloamhold input script 1 mission x seed 9\n", false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Script script;
    std::string error;
    EXPECT_EQ(ParseScript(c.text, "r.txt", script, error), c.reads) << error;
    if (c.reads) {
      EXPECT_EQ(script.mission, c.mission);
    } else {
      EXPECT_EQ(error.rfind("r.txt:", 0), 0u) << error;
    }
  }
}

}  // namespace
}  // namespace gh
