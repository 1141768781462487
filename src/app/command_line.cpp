#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>

#include "app/app_keys.h"
#include "app/autopilot.h"
#include "app/data_folder.h"
#include "app/game.h"
#include "app/input_chain.h"
#include "app/main_loop.h"
#include "app/options.h"
#include "app/settings.h"
#include "app/sounds/kMusicBattle.h"
#include "app/state_file.h"
#include "battle/missions.h"
#include "platform/backends.h"
#include "platform/files.h"
#include "platform/script.h"
#include "platform/user_folders.h"
#include "ui/interface_state.h"

namespace gh {

namespace {

constexpr int kExitUsage = 2;

// A whole number as strtoll reads one (leading blanks, a sign), all of `text`;
// without exceptions, which the browser build does not catch.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end && std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (p != end && *p == '+' && p + 1 != end && std::isdigit(static_cast<unsigned char>(p[1]))) ++p;
  const auto [stop, ec] = std::from_chars(p, end, out, 10);
  return p != end && ec == std::errc() && stop == end && out >= min && out <= max;
}

std::uint64_t SeedFromClock() {
  return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

// The developer start: as if the briefing's start button had been clicked for
// mission `q` before the first frame.
void StartMissionDirectly(Game& game, Platform& platform, int q) {
  game.world.QID = q;
  game.ui.scene = Battle;
  game.world.missionReady = 0;
  StartMusic(platform, game.assets, kMusicBattle);
}

// --volume and --mute hold for this run; --scale is the player's choice of
// how a full screen is filled, kept in the settings file.
void ApplyCommandLineSettings(Game& game, const CommandLine& cl) {
  Settings& s = game.settings;
  if (cl.volume >= 0) s.volume = cl.volume;
  if (cl.mute) s.mute = true;
  if (cl.noRumble) game.noRumble = 1;
  if (!cl.scale.empty() && ParseScaleMode(cl.scale, s.scale)) {
    game.settingsToKeep.scale = s.scale;
    game.settingsWriteRequested = 1;
  }
}

// One option of the help: its name in the left column, its text wrapped to
// the right of it within 80 columns.
void AppendWrapped(std::string& text, std::string line, const std::string& help) {
  constexpr std::size_t kColumn = 24, kWidth = 79;
  line.resize(std::max(line.size() + 2, kColumn), ' ');
  std::size_t start = line.size();
  for (std::size_t pos = 0; pos < help.size();) {
    std::size_t end = help.find(' ', pos);
    if (end == std::string::npos) end = help.size();
    const std::string word = help.substr(pos, end - pos);
    if (line.size() > start && line.size() + 1 + word.size() > kWidth) {
      text += line + "\n";
      line.assign(kColumn, ' ');
      start = kColumn;
    }
    if (line.size() > start) line += ' ';
    line += word;
    pos = end + 1;
  }
  text += line + "\n";
}

}  // namespace

std::string UseSettingsFile(Game& game, const std::string& path) {
  std::string problem;
  game.settingsPath = path;
  const SettingsRead read = ReadSettings(game.settingsPath, game.settings, problem);
  game.settingsToKeep = game.settings;
  // A first start writes the defaults, so the file is there to find and edit;
  // a file that could not be read is never written over.
  if (read == SettingsRead::Missing) game.settingsWriteRequested = 1;
  if (read == SettingsRead::Unreadable) game.settingsPath.clear();
  return problem;
}

int StartSession(Game& game, Platform& platform, const CommandLine& cl) {
  ApplyCommandLineSettings(game, cl);
  platform.SetScaleMode(game.settings.scale == ScaleMode::Fit ? kScaleFit : kScaleInteger);
  StartOptions options;
  if (cl.fullscreen) options.screenModeOverride = 0;
  if (cl.windowScale == 2) options.screenModeOverride = 1;
  if (cl.windowScale == 1) options.screenModeOverride = 2;
  if (StartUp(game, platform, options) != 0) return -1;
  platform.SetMasterVolume(AudibleVolume(game.settings, true));
  SetSoundShares(platform, game.assets, game.settings.music, game.settings.effects);
  if (cl.fpsMeter) game.app.fpsOverlayOn = 1;
  if (cl.debugReadouts) game.app.developerMode = 10;
  if (cl.mission >= 0) {
    platform.PrepareImages();  // the first frame is already a battle's
    StartMissionDirectly(game, platform, cl.mission);
  }
  return 0;
}

std::string UsageText() {
  std::string text = "usage: gloamhold [options]\n";
  for (const OptionSpec& o : CommandLineOptions()) {
    std::string left = "  ";
    if (o.shortName[0] != '\0') left += std::string(o.shortName) + ", ";
    left += o.name;
    if (o.argument[0] != '\0') left += std::string(" ") + o.argument;
    AppendWrapped(text, left, o.help);
  }
  return text + "Options also take the form --option=value.\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  std::set<std::string> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string given = args[i];
    std::optional<std::string> attached;  // the value of --option=value
    if (const std::size_t eq = given.find('='); given.rfind("--", 0) == 0 && eq != std::string::npos) {
      attached = given.substr(eq + 1);
      given.resize(eq);
    }
    const OptionSpec* spec = FindOption(given);
    if (spec == nullptr) {
      error = "unknown option '" + PrintableToken(given) + "'";
      return false;
    }
    const std::string a = spec->name;  // -h and -v are handled as --help and --version
    // A second --frames or --script would quietly replace the first.
    if (!seen.insert(a).second) {
      error = a + " is given twice";
      return false;
    }
    if (attached && spec->argument[0] == '\0') {
      error = a + " takes no value";
      return false;
    }
    auto value = [&](std::size_t& at, std::string& v) {
      if (attached) {
        v = *attached;
        return true;
      }
      if (at + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++at];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help") out.help = true;
    else if (a == "--version") out.version = true;
    else if (a == "--mute") out.mute = true;
    else if (a == "--fullscreen") out.fullscreen = true;
    else if (a == "--headless") out.headless = true;
    else if (a == "--no-rumble") out.noRumble = true;
    else if (a == "--autopilot") {
      out.autopilot = true;
      // The device it plays with is optional, keys and mouse by default: the
      // word after it, unless that is the next option.
      std::optional<std::string> device = attached;
      if (!device && i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) device = args[++i];
      if (device && *device != "pad" && *device != "keys") {
        error = "--autopilot takes pad or keys, not '" + PrintableToken(*device) + "'";
        return false;
      }
      out.autopilotPad = device == "pad";
    }
    else if (a == "--fps") out.fpsMeter = true;
    else if (a == "--debug") out.debugReadouts = true;
    else if (a == "--timing") out.timing = true;
    else if (a == "--window") {
      if (!value(i, v)) return false;
      if (!ParseInt(v, 1, 2, n)) {
        error = "--window takes 1 or 2, not '" + PrintableToken(v) + "'";
        return false;
      }
      out.windowScale = int(n);
    } else if (a == "--volume") {
      if (!value(i, v)) return false;
      if (!ParseInt(v, 0, 100, n)) {
        error = "--volume takes 0 to 100, not '" + PrintableToken(v) + "'";
        return false;
      }
      out.volume = int(n);
    } else if (a == "--scale") {
      if (!value(i, v)) return false;
      ScaleMode mode;
      if (!ParseScaleMode(v, mode)) {
        error = "--scale takes integer or fit, not '" + PrintableToken(v) + "'";
        return false;
      }
      out.scale = v;
    } else if (a == "--seed") {
      if (!value(i, v)) return false;
      std::uint64_t seed = 0;
      if (!ParseSeed(v, seed)) {
        error = "--seed takes a whole number from 0 to " +
                std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not '" +
                PrintableToken(v) + "'";
        return false;
      }
      out.seed = seed;
    } else if (a == "--mission") {
      if (!value(i, v)) return false;
      if (!ParseInt(v, 0, kMissionCount - 1, n)) {
        error = "--mission takes 0 to " + std::to_string(kMissionCount - 1) + ", not '" +
                PrintableToken(v) + "'";
        return false;
      }
      out.mission = int(n);
    } else if (a == "--frames") {
      if (!value(i, v)) return false;
      if (!ParseInt(v, 0, 100000000, n)) {
        error = "--frames takes a whole number of frames, not '" + PrintableToken(v) + "'";
        return false;
      }
      out.frames = int(n);
    } else if (a == "--record") {
      if (!value(i, out.recordPath)) return false;
    } else if (a == "--replay") {
      if (!value(i, out.replayPath)) return false;
    } else if (a == "--script") {
      if (!value(i, out.scriptPath)) return false;
    } else if (a == "--state") {
      if (!value(i, out.statePath)) return false;
    } else if (a == "--settings") {
      if (!value(i, out.settingsFile)) return false;
      if (out.settingsFile.empty()) {
        error = "--settings needs a file";
        return false;
      }
    } else if (a == "--data-dir") {
      if (!value(i, out.dataDir)) return false;
      if (out.dataDir.empty()) {
        error = "--data-dir needs a folder";
        return false;
      }
    } else {
      error = "option '" + a + "' is listed but not handled";
      return false;
    }
  }
  if (out.help || out.version) return true;
  if (out.headless && out.frames < 0) error = "--headless needs --frames N";
  else if (!out.headless && out.frames >= 0) error = "--frames goes with --headless";
  else if (!out.headless && !out.scriptPath.empty()) error = "--script goes with --headless (use --replay to watch a script)";
  else if (out.headless && (!out.replayPath.empty() || !out.recordPath.empty()))
    error = "--headless takes --script, not --replay or --record";
  else if (!out.replayPath.empty() && !out.recordPath.empty()) error = "--replay and --record cannot be combined";
  else if (out.fullscreen && out.windowScale != 0) error = "--fullscreen and --window cannot be combined";
  return error.empty();
}

PreparedRun::PreparedRun() = default;
PreparedRun::~PreparedRun() = default;

std::optional<int> PrepareRun(const std::vector<std::string>& args, WindowFactory makeWindow,
                              PreparedRun& run) {
  CommandLine& cl = run.cl;
  std::string error;
  if (!ParseCommandLine(args, cl, error)) {
    std::fprintf(stderr, "gloamhold: %s\n%s", error.c_str(), UsageText().c_str());
    return kExitUsage;
  }
  if (cl.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("gloamhold %s\n", GH_VERSION);
    return 0;
  }

  Script& script = run.script;
  const std::string& scriptPath = cl.headless ? cl.scriptPath : cl.replayPath;
  if (!scriptPath.empty() && !LoadScriptFile(scriptPath, script, error)) {
    std::fprintf(stderr, "gloamhold: %s\n", error.c_str());
    return kExitUsage;
  }
  const std::uint64_t seed = cl.seed ? *cl.seed : script.seed ? *script.seed : SeedFromClock();

  run.game = NewGame();
  Game& game = *run.game;
  // Window runs keep the player's settings; headless runs stay hermetic and
  // start from the defaults, unless --settings names a file for the run.
  // Said once the window is open: with no display, that alone is the message.
  std::string settingsProblem;
  if (!cl.headless || !cl.settingsFile.empty()) {
    const std::string path = cl.settingsFile.empty() ? SettingsPath() : cl.settingsFile;
    settingsProblem = UseSettingsFile(game, path);
  }
  UseDataFolder(game, ChooseDataFolder(cl.dataDir, InstalledShareFolder(), UserDataFolder()));
  if (cl.headless) {
    HeadlessOptions options;
    options.frames = cl.frames;
    options.script = &script;
    options.seed = seed;
    run.platform = CreateHeadlessPlatform(options);
  } else {
    if (makeWindow == nullptr) {
      std::fprintf(stderr, "gloamhold: this build has no window; use --headless\n");
      return kExitUsage;
    }
    SdlOptions options;
    options.replay = cl.replayPath.empty() ? nullptr : &script;
    options.recordPath = cl.recordPath;
    options.seed = seed;
    options.timing = cl.timing;
    run.platform = makeWindow(options);
  }
  std::optional<AutopilotOptions> autopilot;
  if (cl.autopilot)
    autopilot = AutopilotOptions{.campaign = cl.mission < 0, .throughPad = cl.autopilotPad};
  run.input = ConnectInput(game, *run.platform, autopilot);
  if (StartSession(game, *run.platform, cl) != 0) return -1;
  if (!settingsProblem.empty()) std::fprintf(stderr, "gloamhold: %s\n", settingsProblem.c_str());
  return std::nullopt;
}

int RunFromCommandLine(int argc, char** argv, WindowFactory makeWindow) {
  PreparedRun run;
  if (const std::optional<int> code =
          PrepareRun(std::vector<std::string>(argv + 1, argv + argc), makeWindow, run))
    return *code;
  const int code = RunMainLoop(*run.game, *run.platform);
  if (!run.cl.statePath.empty() && !WriteStateFile(*run.game, *run.platform, run.cl.statePath)) {
    std::fprintf(stderr, "gloamhold: cannot write the state file '%s'\n",
                 PrintableToken(run.cl.statePath).c_str());
    return 1;
  }
  return code;
}

}  // namespace gh
