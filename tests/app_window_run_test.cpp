// The game executable started as a player starts it: with no display at all,
// and with a settings file that is not one.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/game.h"
#include "app/input_chain.h"
#include "app/main_loop.h"
#include "platform/backends.h"
#include "support/file_text.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace gh {
namespace {

using WindowRun = test::InTempDir;

struct Outcome {
  int status = -1;
  std::string err;
};

// Runs the game with `env` (a prefix for env(1)) and `args`; stderr is kept.
Outcome RunGameExe(const std::string& env, const std::string& args) {
  const std::string command =
      "env " + env + " '" GH_GAME_EXE "' " + args + " >out.txt 2>err.txt </dev/null";
  const int raw = std::system(command.c_str());
  Outcome o;
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.err = test::FileText("err.txt");
  return o;
}

// The game's own lines on standard error. Libraries under it (a sound
// server's client, the sanitizer's leak report) may add lines of their own.
int GameLines(const std::string& text) {
  int n = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) n += line.rfind("gloamhold:", 0) == 0;
  return n;
}

// A first start with no display and no session at all (no runtime folder, no
// settings file yet): one line says why, and nothing else is said.
TEST_F(WindowRun, WithNoDisplayItSaysSoInOneLineAndFails) {
  const Outcome o = RunGameExe(
      "-u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "
      "SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" + dir_.string() + "/cfg",
      "--window 1");
  EXPECT_NE(o.status, 0);
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  EXPECT_EQ(GameLines(o.err), 1) << o.err;
  EXPECT_NE(o.err.find("no display"), std::string::npos) << o.err;
}

// Each line that gives no setting is said, in a line of its own.
TEST_F(WindowRun, EachBadSettingsLineIsOneLineAndTheGameStillPlays) {
  std::filesystem::create_directories("cfg/gloamhold");
  std::ofstream("cfg/gloamhold/settings.ini") << "volume = very loud\n\x01\x02\n";
  std::ofstream("quit.txt") << "3 quit\n";
  const Outcome o = RunGameExe(
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" + dir_.string() + "/cfg",
      "--window 1 --replay quit.txt");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(GameLines(o.err), 2) << o.err;
  EXPECT_NE(o.err.find("settings.ini:1: 'volume = very loud'"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("settings.ini:2: '\\x01\\x02'"), std::string::npos) << o.err;
}

// --volume and --mute hold for one run: the settings file keeps what it had
// (the defaults on a first run), while what the player changes with a key,
// and --scale, are kept.
TEST_F(WindowRun, OneRunsVolumeAndMuteAreNotKeptInTheSettings) {
  // The settings a file that never named them gains, at their defaults.
  const std::string rest =
      "music = 100\neffects = 100\naim_speed = 100\nwindow_scale = 2\nspeed = 100\ndamage_taken = 100\n"
      "bind_up = W\nbind_left = A\nbind_down = S\nbind_right = D\nbind_slide = Space\n"
      "bind_bag = I\nbind_status = T\nbind_split = Left Shift\nbind_pause = Escape\n"
      "bind_controls = F1\npad_fire = rightshoulder\npad_slide = a\npad_back = b\n"
      "pad_bag = back\npad_status = y\npad_split = x\npad_pause = start\n";
  const struct {
    const char* name;
    const char* before;  // nullptr: no settings file yet
    const char* args;
    const char* replay;
    const char* after;
  } cases[] = {
      {"first run", nullptr, "--volume 30 --mute", "3 quit\n",
       "# Gloamhold settings: name = value, one a line.\n"
       "volume = 80\nmute = 0\nscale = integer\nrumble = 1\n"},
      {"scale kept, volume not", "volume = 50\n", "--volume 30 --scale fit", "3 quit\n",
       "volume = 50\nmute = 0\nscale = fit\nrumble = 1\n"},
      {"a key's change kept", "volume = 50\nmute = 1\n", "--volume 30", "2 tap Plus\n5 quit\n",
       "volume = 40\nmute = 0\nscale = integer\nrumble = 1\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string cfg = dir_.string() + "/cfg" + std::to_string(++n);
    std::filesystem::create_directories(cfg + "/gloamhold");
    if (c.before != nullptr) std::ofstream(cfg + "/gloamhold/settings.ini") << c.before;
    std::ofstream("replay.txt") << c.replay;
    const Outcome o = RunGameExe("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" + cfg,
                                 std::string("--window 1 --replay replay.txt ") + c.args);
    EXPECT_EQ(o.status, 0) << c.name << ": " << o.err;
    EXPECT_EQ(test::FileText(cfg + "/gloamhold/settings.ini"), c.after + rest) << c.name;
  }
}

// The recording's disk fills up: the player is told, and the run that seemed
// to record fails at its end.
TEST_F(WindowRun, ARecordingThatCannotBeWrittenFailsTheRun) {
  Script quit;
  std::string error;
  ASSERT_TRUE(ParseScript("3 quit\n", "quit.txt", quit, error));
  SdlOptions options;
  options.replay = &quit;
  options.recordPath = "full.txt";
  const std::unique_ptr<Backend> platform = CreateSdlPlatform(options);
  const auto game = NewGame();
  const InputChain input = ConnectInput(*game, *platform, std::nullopt);
  CommandLine cl;
  cl.windowScale = 1;
  int status = 0;
  std::string said;
  {
    test::FullDisk full(40);
    ASSERT_EQ(StartSession(*game, *platform, cl), 0);
    status = RunMainLoop(*game, *platform);
    said = full.said();
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(GameLines(said), 1) << said;
  EXPECT_NE(said.find("could not write the recording full.txt (File too large)"),
            std::string::npos)
      << said;
}

// A settings file the game could not read whole is never written over, not
// even when a key changes the volume: the player's values and lines stay.
TEST_F(WindowRun, ASettingsFileThatCannotBeReadIsLeftAsItIs) {
  const struct {
    const char* what;
    std::string text;
    std::filesystem::perms perms;
    const char* said;
  } cases[] = {
      {"over 64 KB", "volume = 30\n# " + std::string(70 * 1024, '~') + "\n",
       std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
           std::filesystem::perms::others_read,
       "is over 64 KB, too large for a settings file"},
      {"unreadable", "volume = 30\nglow = 1\n", std::filesystem::perms::none,
       "cannot be read (Permission denied)"},
  };
  std::ofstream("keys.txt") << "1 tap Minus\n4 quit\n";
  const std::string folder = "cfg/gloamhold", file = folder + "/settings.ini";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::all);  // the game could replace it
    std::ofstream(file, std::ios::binary) << c.text;
    std::filesystem::permissions(file, c.perms);
    const std::string config = (dir_ / "cfg").string();
    ::testing::internal::CaptureStderr();
    const int status = test::RunAsOrdinaryUser([&] {
      ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
      const char* args[] = {"gloamhold", "--window", "1", "--replay", "keys.txt"};
      return RunFromCommandLine(5, const_cast<char**>(args), CreateSdlPlatform);
    });
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(status, test::kCouldNotDropRoot);
    EXPECT_EQ(status, 0) << said;
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(test::FileText(file), c.text);
    EXPECT_EQ(GameLines(said), 1) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("leaving the file as it is"), std::string::npos) << said;
    std::filesystem::remove_all("cfg");
  }
}

}  // namespace
}  // namespace gh
