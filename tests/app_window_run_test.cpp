// The game executable started as a player starts it: with no display at all,
// and with a settings file that is not one.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/file_text.h"
#include "support/temp_dir.h"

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

TEST_F(WindowRun, WithNoDisplayItSaysSoAndFails) {
  std::filesystem::create_directories("cfg/gloamhold");
  std::ofstream("cfg/gloamhold/settings.ini") << "volume = 50\n";
  const Outcome o = RunGameExe(
      "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" +
          dir_.string() + "/cfg",
      "--window 1");
  EXPECT_NE(o.status, 0);
  EXPECT_EQ(GameLines(o.err), 1) << o.err;
  EXPECT_NE(o.err.find("no display"), std::string::npos) << o.err;
}

TEST_F(WindowRun, ABadSettingsFileIsOneLineAndTheGameStillPlays) {
  std::filesystem::create_directories("cfg/gloamhold");
  std::ofstream("cfg/gloamhold/settings.ini") << "volume = very loud\n\x01\x02\n";
  std::ofstream("quit.txt") << "3 quit\n";
  const Outcome o = RunGameExe(
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" + dir_.string() + "/cfg",
      "--window 1 --replay quit.txt");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(GameLines(o.err), 1) << o.err;
  EXPECT_NE(o.err.find("settings.ini:1"), std::string::npos) << o.err;
}

}  // namespace
}  // namespace gh
