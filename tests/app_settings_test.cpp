// The settings file: a bad one never stops the game, it only gives defaults
// and says so; a good one round-trips and keeps lines a newer game wrote.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/settings.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

using SettingsFile = test::InTempDir;

// The lines of the bindings at their defaults, as a new file lists them last.
const std::string kDefaultBindingLines =
    "bind_up = W\nbind_left = A\nbind_down = S\nbind_right = D\nbind_slide = Space\n"
    "bind_bag = I\nbind_status = T\nbind_split = Left Shift\nbind_pause = Escape\n"
    "bind_controls = F1\npad_fire = rightshoulder\npad_slide = a\npad_back = b\n"
    "pad_bag = back\npad_status = y\npad_split = x\npad_pause = start\n";
using namespace std::string_literals;

// Binary mode and a std::string let carriage returns and zero bytes reach the file unchanged.
void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST_F(SettingsFile, BadFilesGiveTheDefaultsAndOnePrintableProblem) {
  const Settings defaults;
  std::filesystem::create_directory("a-folder");
  const struct {
    const char* name;
    const char* path;
    std::string text;  // "": do not create the file
  } cases[] = {
      {"missing", "missing.ini", ""},
      {"a folder", "a-folder", ""},
      {"binary noise", "noise.ini", "\x01\x02\xff\xfe\n\x7f=\x80\n"},
      {"no equals sign", "bare.ini", "volume 40\n"},
      {"volume too loud", "loud.ini", "volume = 101\n"},
      {"volume not a number", "word.ini", "volume = loud\n"},
      {"volume negative", "neg.ini", "volume = -5\n"},
      {"mute neither on nor off", "mute.ini", "mute = maybe\n"},
      {"unknown scale", "scale.ini", "scale = stretch\n"},
      {"rumble neither on nor off", "rumble.ini", "rumble = strong\n"},
      {"empty name", "empty.ini", "= 3\n"},
      {"a zero byte", "nul.ini", "volume = 3\0 loud\n"s},
      {"music too loud", "music.ini", "music = 110\n"},
      {"aim speed too slow", "aim.ini", "aim_speed = 49\n"},
      {"aim speed too quick", "aim2.ini", "aim_speed = 201\n"},
      {"a game speed not offered", "speed.ini", "speed = 60\n"},
      {"a damage share not offered", "damage.ini", "damage_taken = 25\n"},
  };
  for (const auto& c : cases) {
    if (!c.text.empty()) Write(c.path, c.text);
    Settings s;
    s.volume = 7;  // whatever was there before is replaced
    std::string problem;
    ReadSettings(c.path, s, problem);
    EXPECT_FALSE(problem.empty()) << c.name;
    EXPECT_TRUE(IsPrintableText(problem)) << c.name << ": " << problem;
    EXPECT_EQ(s.volume, defaults.volume) << c.name;
    EXPECT_EQ(s.mute, defaults.mute) << c.name;
    EXPECT_EQ(s.scale, defaults.scale) << c.name;
    EXPECT_EQ(s.rumble, defaults.rumble) << c.name;
    EXPECT_EQ(SettingValues(s), SettingValues(defaults)) << c.name;
  }
}

// A bad value names its line, its setting and the default that stands for
// it; the settings around it are read as written.
TEST_F(SettingsFile, ABadValueNamesItsSettingAndKeepsTheDefaultForItAlone) {
  Write("s.ini", "damage_taken = 0\nspeed = 60\neffects = 30\nbind_up = Up\nbind_slide = Ctrl\n"
                 "pad_fire = trigger\npad_bag = y\n");
  Settings s;
  std::string problem;
  ReadSettings("s.ini", s, problem);
  EXPECT_EQ(s.damageTaken, 0);
  EXPECT_EQ(s.speed, 100);
  EXPECT_EQ(s.effects, 30);
  EXPECT_NE(problem.find("s.ini:2"), std::string::npos) << problem;
  EXPECT_NE(problem.find("speed"), std::string::npos) << problem;
  EXPECT_NE(problem.find("100 stands"), std::string::npos) << problem;
  EXPECT_EQ(s.keys[kBindUp], Key::Up);
  EXPECT_EQ(s.keys[kBindSlide], Key::Space) << "a key SDL has no such name for";
  EXPECT_EQ(s.padButtons[kPadBindFire], kPadRightShoulder) << "a trigger is no button";
  EXPECT_EQ(s.padButtons[kPadBindBag], kPadY);
  Write("k.ini", "bind_slide = Ctrl\n");
  ReadSettings("k.ini", s, problem);
  EXPECT_NE(problem.find("its default Space stands"), std::string::npos) << problem;
}

// Every setting away from its default, written and read back: each comes back
// as it went.
TEST_F(SettingsFile, EverySettingRoundTripsThroughTheFile) {
  Settings s;
  s.volume = 30;
  s.mute = true;
  s.scale = ScaleMode::Fit;
  s.rumble = false;
  s.music = 40;
  s.effects = 0;
  s.aimSpeed = 150;
  s.windowScale = 3;
  s.speed = 75;
  s.damageTaken = 50;
  // Every action on another key and button, the names with spaces included.
  s.keys = {Key::Up, Key::Left, Key::Down, Key::Right, Key::Return,
            Key::LAlt, Key::M, Key::RAlt, Key::KeypadEnter, Key::F11};
  s.padButtons = {kPadLeftShoulder, kPadX, kPadY, kPadDpadUp, kPadLeftStick, kPadGuide, kPadBack};
  const std::vector<SettingValue> changed = SettingValues(s), defaults = SettingValues(Settings{});
  ASSERT_EQ(changed.size(), defaults.size());
  for (std::size_t k = 0; k < changed.size(); ++k)
    EXPECT_NE(changed[k].text, defaults[k].text) << changed[k].name << " is left at its default here";
  ASSERT_TRUE(WriteSettings("s.ini", s));
  Settings back;
  std::string problem;
  ASSERT_EQ(ReadSettings("s.ini", back, problem), SettingsRead::Read);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(SettingValues(back), changed);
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

TEST_F(SettingsFile, WrittenSettingsReadBackWithThePlayersLinesKeptInPlace) {
  const std::string path = (dir_ / "cfg" / "gloamhold" / "settings.ini").string();
  Write("old.ini",
        "# my settings\r\n"
        "volume = 10   # quiet at night\n"
        "\n"
        "glow = 1   # from a newer game\n"
        "this line is mine\n"
        "mute = yes please\n");
  Settings s;
  std::string problem;
  ReadSettings("old.ini", s, problem);
  EXPECT_NE(problem.find("old.ini:5"), std::string::npos) << problem;
  s.volume = 0;
  s.mute = true;
  s.scale = ScaleMode::Fit;
  s.rumble = false;
  ASSERT_TRUE(WriteSettings(path, s));  // creates the folders

  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text,
            "# my settings\n"
            "volume = 0 # quiet at night\n"
            "\n"
            "glow = 1   # from a newer game\n"
            "this line is mine\n"
            "mute = 1\n"
            "scale = fit\n"
            "rumble = 0\n"
            "music = 100\neffects = 100\naim_speed = 100\nwindow_scale = 2\nspeed = 100\ndamage_taken = 100\n" +
                kDefaultBindingLines);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  Settings back;
  ReadSettings(path, back, problem);
  EXPECT_EQ(back.volume, 0);
  EXPECT_TRUE(back.mute);
  EXPECT_EQ(back.scale, ScaleMode::Fit);
  EXPECT_FALSE(back.rumble);
  EXPECT_EQ(SettingsText(back), text) << "a second save changes nothing";
}

// A file as a person's editor wrote it: a byte-order mark first, lines
// ended by a lone CR (old Mac editors) or CR LF, names in any case.
TEST_F(SettingsFile, AFileIsReadAsItsEditorShowsIt) {
  for (const std::string& text : {"\xEF\xBB\xBFVolume = 35\rMUTE = 1\rScale = fit\r"s,
                                  "\xEF\xBB\xBFvolume = 35\r\nMute = on\r\nSCALE = fit"s}) {
    SCOPED_TRACE(PrintableToken(text));
    Write("s.ini", text);
    Settings s;
    std::string problem;
    EXPECT_EQ(ReadSettings("s.ini", s, problem), SettingsRead::Read);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(s.volume, 35);
    EXPECT_TRUE(s.mute);
    EXPECT_EQ(s.scale, ScaleMode::Fit);
    EXPECT_EQ(s.fileLines.size(), 3u);
    // Written back plainly; the settings the file left out follow.
    EXPECT_TRUE(SettingsText(s).starts_with("volume = 35\nmute = 1\nscale = fit\n")) << SettingsText(s);
  }
}

// Every line that gives no setting is said in a line of its own, and only
// that setting keeps its default.
TEST_F(SettingsFile, EachBadLineIsSaidOnItsOwn) {
  Write("s.ini", "volume = 101\nmute = maybe\nscale = fit\n");
  Settings s;
  std::string problem;
  ReadSettings("s.ini", s, problem);
  EXPECT_TRUE(problem.starts_with("s.ini:1: 'volume = 101' is not a value of volume")) << problem;
  EXPECT_NE(problem.find("\ns.ini:2: 'mute = maybe' is not a value of mute"), std::string::npos) << problem;
  EXPECT_EQ(std::count(problem.begin(), problem.end(), '\n'), 1) << problem;
  EXPECT_EQ(s.volume, Settings{}.volume);
  EXPECT_EQ(s.scale, ScaleMode::Fit);
}

// A settings file kept elsewhere through a link (a dotfile manager's) is
// written where the link points, and the link stays; a link to nothing is
// said, never read as a first start, and nothing is made at its end.
TEST_F(SettingsFile, ALinkIsWrittenThroughAndALinkToNothingLeftAlone) {
  std::filesystem::create_directories("dotfiles");
  std::filesystem::create_directories("cfg");
  Write("dotfiles/settings.ini", "# mine\nvolume = 20\n");
  std::filesystem::create_symlink("../dotfiles/settings.ini", "cfg/settings.ini");
  Settings s;
  std::string problem;
  ASSERT_EQ(ReadSettings("cfg/settings.ini", s, problem), SettingsRead::Read);
  s.volume = 30;
  ASSERT_TRUE(WriteSettings("cfg/settings.ini", s));
  EXPECT_TRUE(std::filesystem::is_symlink("cfg/settings.ini"));
  std::ifstream in("dotfiles/settings.ini");
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}).starts_with("# mine\nvolume = 30\n"));

  std::filesystem::create_symlink("../dotfiles/gone.ini", "cfg/dangling.ini");
  EXPECT_EQ(ReadSettings("cfg/dangling.ini", s, problem), SettingsRead::Unreadable);
  EXPECT_NE(problem.find("cfg/dangling.ini is a link to a file that is not there"), std::string::npos)
      << problem;
  std::string error;
  EXPECT_FALSE(WriteSettings("cfg/dangling.ini", s, &error));
  EXPECT_EQ(error, "a link to a file that is not there");
  EXPECT_FALSE(std::filesystem::exists("dotfiles/gone.ini"));
}

TEST_F(SettingsFile, ANewFileListsEverySetting) {
  Settings s;
  s.volume = 35;
  EXPECT_EQ(SettingsText(s),
            "# Gloamhold settings: name = value, one a line.\n"
            "volume = 35\nmute = 0\nscale = integer\nrumble = 1\n"
            "music = 100\neffects = 100\naim_speed = 100\nwindow_scale = 2\nspeed = 100\ndamage_taken = 100\n" +
                kDefaultBindingLines);
}

TEST_F(SettingsFile, LivesInTheUsersConfigurationFolder) {
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  // The values are copied because a later setenv may change or free what getenv pointed to. After
  // this the old pointers only tell whether a variable was set.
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
  // With neither variable there is no place for the file, which an empty path tells the caller.
  EXPECT_EQ(SettingsPath(), "");

  // Both variables are unset by now, so one that was not set before needs nothing done.
  if (oldXdg != nullptr) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
  if (oldHome != nullptr) ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace gh
