// The command line: playing, developer starts, recording and headless runs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/input_chain.h"
#include "platform/files.h"
#include "platform/script.h"

namespace gh {

struct CommandLine {
  bool help = false;
  bool version = false;
  int windowScale = 0;      // --window 1|2
  bool fullscreen = false;  // --fullscreen
  std::optional<std::uint64_t> seed;
  int mission = -1;         // --mission Q
  std::string recordPath;   // --record FILE
  std::string replayPath;   // --replay FILE
  bool headless = false;
  int frames = -1;          // --frames N (headless)
  std::string scriptPath;   // --script FILE (headless)
  std::string statePath;    // --state FILE
  std::string dataDir;      // --data-dir DIR
  std::string settingsFile; // --settings FILE
  bool autopilot = false;
  bool autopilotPad = false;   // --autopilot pad
  bool noRumble = false;       // --no-rumble
  bool fpsMeter = false;       // --fps
  bool debugReadouts = false;  // --debug
  bool timing = false;         // --timing
  int volume = -1;             // --volume 0..100 for this run
  bool mute = false;           // --mute for this run
  std::string scale;           // --scale integer|fit, remembered in the settings
};

// Parses argv[1..]; on a bad argument returns false with a message.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
std::string UsageText();

struct Game;
class Platform;
class Backend;
struct SdlOptions;

// Plays the run with the settings of the file at `path` (read now, changes
// written back). Returns the line that says what was wrong with the file, or "".
std::string UseSettingsFile(Game& game, const std::string& path);

// Start-up plus the developer switches of the command line (--mission, the
// overlays). Returns 0, or -1 when the platform cannot start.
int StartSession(Game& game, Platform& platform, const CommandLine& cl);

// The whole program: returns the process exit code. The window backend comes
// from `makeWindow`, so the library itself needs no display.
using WindowFactory = std::unique_ptr<Backend> (*)(const SdlOptions&);
int RunFromCommandLine(int argc, char** argv, WindowFactory makeWindow);

// A game started from a command line, before its first frame: what the main
// loop runs, for a backend (a web page) that drives the frames itself.
struct PreparedRun {
  CommandLine cl;
  Script script;
  std::unique_ptr<Game> game;
  std::unique_ptr<Backend> platform;
  InputChain input;
  FolderLock folderLock;  // the data folder, held for the whole run
  PreparedRun();
  ~PreparedRun();
};
// `args` without the program's name. Returns the exit code when the program
// ends before its first frame (help, version, a bad argument, no platform).
std::optional<int> PrepareRun(const std::vector<std::string>& args, WindowFactory makeWindow,
                              PreparedRun& run);

}  // namespace gh
