#include <fstream>

#include "app/command_line.h"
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
      {{"--mission", "5"}, "--mission"},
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
  };
  for (const auto& c : cases) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, cl, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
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
  ASSERT_TRUE(cl.seed.has_value());
  EXPECT_EQ(*cl.seed, 9u);
  EXPECT_EQ(cl.statePath, "s.json");
  EXPECT_TRUE(cl.autopilot);
}

TEST(CommandLine, ShortFormsEqualsValuesAndPlayerSettings) {
  CommandLine cl;
  std::string error;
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

using CommandLineRun = test::InTempDir;

int RunGame(std::vector<std::string> args) {
  args.insert(args.begin(), "gloamhold");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return RunFromCommandLine(int(argv.size()), argv.data(), nullptr);
}

TEST_F(CommandLineRun, MalformedScriptOrBadOptionExitsWithTwo) {
  std::ofstream("bad.txt") << "0 mouse 10 10\n3 jump W\n";
  EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--script", "bad.txt"}), 2);
  EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--script", "missing.txt"}), 2);
  EXPECT_EQ(RunGame({"--nonsense"}), 2);
  EXPECT_EQ(RunGame({"--help"}), 0);
  EXPECT_EQ(RunGame({"-h"}), 0);
  EXPECT_EQ(RunGame({"-v"}), 0);
}

}  // namespace
}  // namespace gh
