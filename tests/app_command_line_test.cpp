#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/command_line.h"
#include "platform/script.h"
#include "app/options.h"
#include "app/save_record.h"
#include "battle/missions.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

TEST(CommandLine, BadArgumentsAreRefusedWithAMessageNamingThem) {
  const struct {
    std::vector<std::string> args;
    std::string mentions;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--window", "3"}, "--window"},
      {{"--window"}, "--window"},
      {{"--mission", std::to_string(kMissionCount)}, "--mission"},
      {{"--mission", "-1"}, "--mission"},
      {{"--seed", "abc"}, "--seed"},
      {{"--headless"}, "--frames"},
      {{"--headless", "--frames", "x"}, "--frames"},
      {{"--frames", "5"}, "--headless"},
      {{"--script", "s.txt"}, "--headless"},
      {{"--headless", "--frames", "5", "--replay", "r.txt"}, "--replay"},
      {{"--fullscreen", "--window", "2"}, "--fullscreen"},
      {{"--replay", "a", "--record", "b"}, "--record"},
      {{"--volume", "101"}, "--volume"},
      {{"--volume=loud"}, "--volume"},
      {{"--volume"}, "--volume"},
      {{"--scale", "stretch"}, "--scale"},
      {{"-x"}, "-x"},
      {{"--mute=1"}, "--mute"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--data-dir="}, "--data-dir"},
      // An empty file name names nothing.
      {{"--headless", "--frames", "5", "--state", ""}, "--state"},
      {{"--headless", "--frames", "5", "--script="}, "--script"},
      {{"--replay", ""}, "--replay"},
      {{"--record="}, "--record"},
      // Every number is read the same way: digits only, as --seed always did.
      {{"--volume", "+1"}, "--volume"},
      {{"--window", "+2"}, "--window"},
      {{"--mission", "+0"}, "--mission"},
      {{"--headless", "--frames", " 5"}, "--frames"},
      {{"--seed", "+1"}, "--seed"},
      {{"--seed", " 1"}, "--seed"},
  };
  for (const auto& c : cases) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, cl, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(CommandLine, AnOptionGivenTwiceIsRefusedRatherThanTheLastWinning) {
  // Repeating the same value is refused too, as in --seed 1 --seed 1, and so is a flag without a
  // value. A short form counts as its long one, so -h followed by --help is a repeat.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--headless", "--frames", "5", "--frames", "7"},
        std::vector<std::string>{"--headless", "--frames", "5", "--script", "a", "--script", "b"},
        std::vector<std::string>{"--seed", "1", "--seed", "1"},
        std::vector<std::string>{"--fps", "--fps"},
        std::vector<std::string>{"-h", "--help"}}) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(args, cl, error)) << args.back();
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
  }
}

// An error message quotes what was wrong, but a huge or binary argument must
// not flood or drive the terminal.
TEST(CommandLine, MessagesQuoteABadTokenCutShortWithControlBytesEscaped) {
  // 5 << 20 is 5,242,880 bytes, the size the message must report in place of the full text.
  const std::string huge(5 << 20, 'x');
  const std::string escape = "--\x1b]0;owned\x07";
  // The long and the binary token are each tried both as an option name and as an option's value,
  // because the two are refused with different messages.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{huge}, std::vector<std::string>{"--mission", huge},
        std::vector<std::string>{escape}, std::vector<std::string>{"--window", "\x1b[2J"}}) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(args, cl, error));
    // The limit covers the whole message, so the quoted token has to be cut well below 200
    // characters.
    EXPECT_LT(error.size(), 200u);
    // The cast matters where char is signed: a byte of 0x80 or more would be negative and wrongly
    // count as a control byte. A line break would count as well, so the message must be a single
    // line.
    EXPECT_EQ(std::count_if(error.begin(), error.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
              0)
        << error;
  }
  CommandLine cl;
  std::string error;
  ParseCommandLine({escape}, cl, error);
  // Only the control bytes are rewritten, as \x and two upper-case hex digits; the printable
  // characters between them stay readable.
  EXPECT_NE(error.find("--\\x1B]0;owned\\x07"), std::string::npos) << error;
  ParseCommandLine({huge}, cl, error);
  EXPECT_NE(error.find("(5242880 bytes)"), std::string::npos) << error;
}

// A seed is a seed wherever it is given: --seed takes exactly what a
// script's seed line takes.
TEST(CommandLine, SeedTakesTheRangeOfAScriptsSeedLine) {
  // The largest good seed is 2^64 - 1 and one more must be refused, not wrapped to 0. The value
  // 4611686018427387905 is 2^62 + 1, which a double cannot hold exactly, so reading the number
  // through floating point would change it.
  const struct {
    const char* text;
    bool good;
  } cases[] = {
      {"0", true},   {"4611686018427387905", true}, {"18446744073709551615", true},
      {"18446744073709551616", false}, {"-1", false}, {"1e3", false}, {"", false},
  };
  for (const auto& c : cases) {
    CommandLine cl;
    std::string error;
    EXPECT_EQ(ParseCommandLine({"--seed", c.text}, cl, error), c.good) << c.text << ": " << error;
    Script script;
    // The same text is tried as a script that sets the seed on frame 0. Both parsers must agree on
    // what is refused as well as on what is accepted.
    EXPECT_EQ(ParseScript(std::string("0 seed ") + c.text + "\n", "s.txt", script, error), c.good && c.text[0] != '\0')
        << c.text << ": " << error;
    // After a refusal there is no seed worth comparing.
    if (!c.good) continue;
    EXPECT_EQ(cl.seed, script.seed) << c.text;
  }
}

TEST(CommandLine, GoodArgumentsAreUnderstood) {
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--headless", "--frames", "6000", "--mission", "4", "--seed", "9",
                                "--state", "s.json", "--autopilot"},
                               cl, error))
      << error;
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.frames, 6000);
  EXPECT_EQ(cl.mission, 4);
  // The seed is optional, so its presence is asserted before it is read; dereferencing an empty
  // optional is undefined.
  ASSERT_TRUE(cl.seed.has_value());
  EXPECT_EQ(*cl.seed, 9u);
  EXPECT_EQ(cl.statePath, "s.json");
  EXPECT_TRUE(cl.autopilot);
}

TEST(CommandLine, ShortFormsEqualsValuesAndPlayerSettings) {
  CommandLine cl;
  std::string error;
  // Both ways of giving a value appear in one call: joined by an equals sign and as the next
  // argument.
  ASSERT_TRUE(ParseCommandLine({"--volume=35", "--mute", "--scale", "fit", "--seed=12", "-v"}, cl,
                               error))
      << error;
  EXPECT_EQ(cl.volume, 35);
  EXPECT_TRUE(cl.mute);
  EXPECT_EQ(cl.scale, "fit");
  ASSERT_TRUE(cl.seed.has_value());
  EXPECT_EQ(*cl.seed, 12u);
  EXPECT_TRUE(cl.version);
  CommandLine help;
  ASSERT_TRUE(ParseCommandLine({"-h"}, help, error));
  EXPECT_TRUE(help.help);
}

TEST(CommandLine, EveryListedOptionIsUnderstood) {
  // The names come from the option table itself, so an option that is listed but not handled by
  // the parser fails here without a new test case.
  for (const OptionSpec& o : CommandLineOptions()) {
    for (const std::string_view name : {std::string_view(o.name), std::string_view(o.shortName)}) {
      // An option without a short form has an empty shortName.
      if (name.empty()) continue;
      std::vector<std::string> args = {std::string(name)};
      const std::string_view argument = o.argument;
      // The placeholder word tells what to pass: a name for FILE or DIR, and 1 for any other
      // argument.
      if (!argument.empty()) args.push_back(argument == "FILE" || argument == "DIR" ? "x" : "1");
      CommandLine cl;
      std::string error;
      // The result is ignored on purpose, since only the wording of the error matters here.
      ParseCommandLine(args, cl, error);
      // It may still be refused for what it needs beside it, never as unknown.
      EXPECT_EQ(error.find("unknown"), std::string::npos) << name << ": " << error;
      EXPECT_EQ(error.find("not handled"), std::string::npos) << name << ": " << error;
    }
  }
}

// Words joined by single spaces, whatever the line breaks and indents.
std::string Words(const std::string& text) {
  // Reading with >> skips any run of spaces and line breaks, so wrapped help text and the
  // unwrapped text in the option table come out the same.
  std::istringstream in(text);
  std::string word, out;
  while (in >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

TEST(CommandLine, HelpKeepsEveryOptionsWholeTextWithinEightyColumns) {
  const std::string help = UsageText();
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  const std::string words = Words(help);
  for (const OptionSpec& o : CommandLineOptions()) {
    // The entry is the name, then its argument if it has one, and the help must follow directly.
    // Text that was cut off or put under another option would not be found.
    const std::string entry = std::string(o.name) + (o.argument[0] ? std::string(" ") + o.argument : "");
    EXPECT_NE(words.find(entry + " " + Words(o.help)), std::string::npos) << o.name;
  }
}

using CommandLineRun = test::InTempDir;

// Runs the game as main would, with the program name in front. The argument list is taken by value
// because argv points into its strings, which must stay alive and unmoved until the call returns;
// the name is therefore inserted before any pointer is taken.
int RunGame(std::vector<std::string> args) {
  args.insert(args.begin(), "gloamhold");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return RunFromCommandLine(int(argv.size()), argv.data(), nullptr);
}

TEST_F(CommandLineRun, MalformedScriptOrBadOptionExitsWithTwo) {
  // The first line is well formed and the second is not, so one bad line is enough to refuse the
  // script.
  std::ofstream("bad.txt") << "0 mouse 10 10\n3 jump W\n";
  EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--script", "bad.txt"}), 2);
  EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--script", "missing.txt"}), 2);
  EXPECT_EQ(RunGame({"--nonsense"}), 2);
  EXPECT_EQ(RunGame({"--help"}), 0);
  EXPECT_EQ(RunGame({"-h"}), 0);
  EXPECT_EQ(RunGame({"-v"}), 0);
}

// Only a regular file is a script: a folder reads as nothing, a pipe with no
// writer waits for ever, a device gives bytes without end.
TEST_F(CommandLineRun, OnlyARegularFileIsAScript) {
  std::filesystem::create_directory("scripts");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  for (const char* path : {"scripts", "pipe", "/dev/zero"}) {
    SCOPED_TRACE(path);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--script", path}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(std::string(path) + ": not a file"),
              std::string::npos);
    // The loader is also called directly, so the refusal is shown to come from it and not only
    // from the handling of --script.
    Script script;
    std::string error;
    EXPECT_FALSE(LoadScriptFile(path, script, error));  // as --replay loads it
    EXPECT_NE(error.find("not a file"), std::string::npos) << error;
  }
}

// A recording replays to its state only with the --mission it was made
// with: its first line says which, and another is refused. Recordings from
// before it said so, and hand-written scripts, run with any.
TEST_F(CommandLineRun, ARecordingPlayedWithAnotherMissionIsRefused) {
  std::ofstream("in1.txt") << "# gloamhold input script 1 mission 1 seed 4\n0 seed 4\n";
  std::ofstream("title.txt") << "# gloamhold input script 1 mission none seed 4\n0 seed 4\n";
  std::ofstream("old.txt") << "# gloamhold input script 1\n0 seed 4\n";
  const struct {
    std::vector<std::string> more;
    int status;
    const char* said;
  } cases[] = {
      {{"--script", "in1.txt", "--mission", "1"}, 0, ""},
      {{"--script", "in1.txt"}, 2, "in1.txt was recorded with --mission 1; play it the same way"},
      {{"--script", "in1.txt", "--mission", "0"}, 2, "in1.txt was recorded with --mission 1"},
      {{"--script", "title.txt"}, 0, ""},
      {{"--script", "title.txt", "--mission", "0"}, 2, "title.txt was recorded without --mission"},
      {{"--script", "old.txt", "--mission", "2"}, 0, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--headless", "--frames", "3"};
    args.insert(args.end(), c.more.begin(), c.more.end());
    SCOPED_TRACE(args[4] + " " + std::to_string(c.more.size()));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(args), c.status);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

// Only a regular file records: a pipe would hold the game at start-up, a
// device swallow the recording. Refused before anything starts.
TEST_F(CommandLineRun, ARecordingIntoAPipeOrADeviceIsRefused) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  for (const char* path : {"pipe", "/dev/null"}) {
    SCOPED_TRACE(path);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame({"--record", path}), 2);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot record to " + std::string(path) + " (not a regular file)"), std::string::npos)
        << said;
  }
  EXPECT_TRUE(std::filesystem::is_fifo("pipe"));
}

// A shot or state line whose file cannot be written (its folder is missing,
// or the name is a device's, a folder's or a link to one) is said with the
// reason, fails the run, and leaves whatever is under that name as it was;
// the other outputs are still written.
TEST_F(CommandLineRun, AScreenshotOrStateThatCannotBeWrittenFailsTheRun) {
  const struct {
    const char* command;
    const char* bad;
    const char* good;
    const char* said;
  } cases[] = {
      {"shot", "no-such-folder/a.png", "ok.png",
       "could not write the screenshot no-such-folder/a.png (No such file or directory)"},
      {"state", "no-such-folder/s.json", "ok.json",
       "could not write the state file no-such-folder/s.json (No such file or directory)"},
      {"shot", "device.png", "ok.png", "could not write the screenshot device.png (not a regular file)"},
      {"state", "device.json", "ok.json", "could not write the state file device.json (not a regular file)"},
      {"state", "folder", "ok.json", "could not write the state file folder (not a regular file)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bad);
    std::filesystem::create_symlink("/dev/null", "device.png");
    std::filesystem::create_symlink("/dev/null", "device.json");
    std::filesystem::create_directory("folder");
    std::ofstream("s.txt") << "1 " << c.command << " " << c.bad << "\n2 " << c.command << " " << c.good << "\n";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame({"--headless", "--frames", "4", "--script", "s.txt"}), 1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists("no-such-folder"));
    EXPECT_TRUE(std::filesystem::is_symlink("device.png") && std::filesystem::is_symlink("device.json"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_TRUE(std::filesystem::is_empty("folder"));
    EXPECT_GT(std::filesystem::file_size(c.good), 0u);
    // And the data folder's lock file.
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator("."), {}).size(), 6u)
        << "a temporary file left behind";
    for (const char* name : {"device.png", "device.json", "folder", c.good}) std::filesystem::remove(name);
  }
}

// A character device named as the state file (as root, --state /dev/full
// once removed the system's /dev/full): refused and said, and left there.
TEST_F(CommandLineRun, AStateFileThatIsADeviceIsRefusedAndKept) {
  // Only root may make a device; anyone may link to one.
  if (::mknod("dev", S_IFCHR | 0666, ::makedev(1, 7)) != 0) std::filesystem::create_symlink("/dev/full", "dev");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--state", "dev"}), 1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot write the state file 'dev' (not a regular file)"), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::is_character_file("dev"));
}

TEST_F(CommandLineRun, DataDirHoldsTheSaveTheGameReads) {
  std::filesystem::create_directories("saves");
  SaveValues v;
  v.stones = 4321;
  ASSERT_TRUE(WriteSaveRecord("saves/gh_save.dat", v));
  // The save is reached only through --data-dir, so 4321 stones in the state file show that it was
  // read from that folder.
  ASSERT_EQ(RunGame({"--headless", "--frames", "2", "--data-dir", "saves", "--state", "s.json"}), 0);
  std::ifstream in("s.json");
  const std::string state((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(state.find("\"stones\":4321"), std::string::npos);
  EXPECT_NE(state.find("\"victoryMusicFile\":\"saves/Sor.wav\""), std::string::npos) << state;
  // Nothing may appear under the bare name in the working directory, where the game keeps its save
  // when no folder is given.
  EXPECT_FALSE(std::filesystem::exists("gh_save.dat"));
}

}  // namespace
}  // namespace gh
