// The settings file: a bad one never stops the game, it only gives defaults
// and says so; a good one round-trips and keeps lines a newer game wrote.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

using SettingsFile = test::InTempDir;

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST_F(SettingsFile, BadFilesGiveTheDefaultsAndOneProblem) {
  const Settings defaults;
  std::filesystem::create_directory("a-folder");
  const struct {
    const char* name;
    const char* path;
    const char* text;  // nullptr: do not create the file
  } cases[] = {
      {"missing", "missing.ini", nullptr},
      {"a folder", "a-folder", nullptr},
      {"binary noise", "noise.ini", "\x01\x02\xff\xfe\n\x7f=\x80\n"},
      {"no equals sign", "bare.ini", "volume 40\n"},
      {"volume too loud", "loud.ini", "volume = 101\n"},
      {"volume not a number", "word.ini", "volume = loud\n"},
      {"volume negative", "neg.ini", "volume = -5\n"},
      {"mute neither on nor off", "mute.ini", "mute = maybe\n"},
      {"unknown scale", "scale.ini", "scale = stretch\n"},
      {"rumble neither on nor off", "rumble.ini", "rumble = strong\n"},
      {"empty name", "empty.ini", "= 3\n"},
  };
  for (const auto& c : cases) {
    if (c.text != nullptr) Write(c.path, c.text);
    Settings s;
    s.volume = 7;  // whatever was there before is replaced
    std::string problem;
    ReadSettings(c.path, s, problem);
    EXPECT_FALSE(problem.empty()) << c.name;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << c.name;
    EXPECT_EQ(s.volume, defaults.volume) << c.name;
    EXPECT_EQ(s.mute, defaults.mute) << c.name;
    EXPECT_EQ(s.scale, defaults.scale) << c.name;
    EXPECT_EQ(s.rumble, defaults.rumble) << c.name;
  }
}

TEST_F(SettingsFile, AMalformedLineKeepsTheGoodOnesAndNamesItsLine) {
  Write("s.ini", "# mine\nvolume = 35\nmute = yes please\nscale = fit\n");
  Settings s;
  std::string problem;
  ReadSettings("s.ini", s, problem);
  EXPECT_EQ(s.volume, 35);
  EXPECT_FALSE(s.mute);
  EXPECT_EQ(s.scale, ScaleMode::Fit);
  EXPECT_NE(problem.find("s.ini:3"), std::string::npos) << problem;
}

TEST_F(SettingsFile, WrittenSettingsReadBackWithNewerLinesKept) {
  const std::string path = (dir_ / "cfg" / "gloamhold" / "settings.ini").string();
  Write("old.ini", "volume = 10\nglow = 1   # from a newer game\n");
  Settings s;
  std::string problem;
  ReadSettings("old.ini", s, problem);
  ASSERT_TRUE(problem.empty()) << problem;
  s.volume = 0;
  s.mute = true;
  s.scale = ScaleMode::Fit;
  s.rumble = false;
  ASSERT_TRUE(WriteSettings(path, s));  // creates the folders

  Settings back;
  ReadSettings(path, back, problem);
  EXPECT_TRUE(problem.empty()) << problem;
  EXPECT_EQ(back.volume, 0);
  EXPECT_TRUE(back.mute);
  EXPECT_EQ(back.scale, ScaleMode::Fit);
  EXPECT_FALSE(back.rumble);
  ASSERT_EQ(back.unknownLines.size(), 1u);
  EXPECT_EQ(back.unknownLines[0], "glow = 1   # from a newer game");
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST_F(SettingsFile, LivesInTheUsersConfigurationFolder) {
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome != nullptr ? oldHome : "";

  ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(SettingsPath(), "/tmp/xdg/gloamhold/settings.ini");
  ::setenv("XDG_CONFIG_HOME", "relative/paths/are/ignored", 1);
  EXPECT_EQ(SettingsPath(), "/home/player/.config/gloamhold/settings.ini");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsPath(), "/home/player/.config/gloamhold/settings.ini");
  ::unsetenv("HOME");
  EXPECT_EQ(SettingsPath(), "");

  if (oldXdg != nullptr) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
  if (oldHome != nullptr) ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace gh
