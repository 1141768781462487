/*
 * Turns the program's arguments into a running game and, at the end, an exit code.
 * ParseCommandLine fills a CommandLine and refuses contradictions; PrepareRun uses it to load the
 * script, make the Game, read the settings, lock the data folder, create the platform and call
 * StartSession; RunFromCommandLine then runs the main loop and writes the state file. One
 * PreparedRun owns what these steps share. Settings are read before the command line overrides
 * them and before the folder lock decides whether they may be written back.
 */
#include "app/command_line.h"

#include <algorithm>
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

// A whole number written in decimal digits only, all of `text`, as --seed
// and a script's numbers read one: no sign, no blank, no other base.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  // Digits are checked first because from_chars alone would accept a minus sign. Leading zeros
  // pass, so "007" reads as 7.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 10);
  // A number too large for long long sets ec and is refused before the range test. Both bounds are
  // inclusive.
  return ec == std::errc() && stop == text.data() + text.size() && out >= min && out <= max;
}

// PrepareRun calls it only when neither --seed nor the script supplies a seed.
std::uint64_t SeedFromClock() {
  return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

// The developer start: as if the briefing's start button had been clicked for
// mission `q` before the first frame.
void StartMissionDirectly(Game& game, Platform& platform, int q) {
  game.world.QID = q;
  game.ui.scene = Battle;
  // Zero makes the first RunGameFrame call SetUpMission, so QID has to be set by then.
  game.world.missionReady = 0;
  StartMusic(platform, game.assets, kMusicBattle);
}

// --volume and --mute hold for this run; --scale is the player's choice of
// how a full screen is filled, kept in the settings file.
void ApplyCommandLineSettings(Game& game, const CommandLine& cl) {
  Settings& s = game.settings;
  // -1 means the option was absent, so 0 is a real volume. settingsToKeep is left alone here and
  // for --mute.
  if (cl.volume >= 0) s.volume = cl.volume;
  if (cl.mute) s.mute = true;
  if (cl.noRumble) game.noRumble = 1;
  // ParseCommandLine keeps only the text, so the mode is parsed again here. Copying it to
  // settingsToKeep is what makes it outlast the run.
  if (!cl.scale.empty() && ParseScaleMode(cl.scale, s.scale)) {
    game.settingsToKeep.scale = s.scale;
    game.settingsWriteRequested = 1;
  }
}

// One option of the help: its name in the left column, its text wrapped to
// the right of it within 80 columns.
void AppendWrapped(std::string& text, std::string line, const std::string& help) {
  constexpr std::size_t kColumn = 24, kWidth = 79;
  // At least two blanks part the name from its text. An 8-character name pads to 24; a
  // 30-character one starts its text at 32, and only the wrapped lines return to 24.
  line.resize(std::max(line.size() + 2, kColumn), ' ');
  std::size_t start = line.size();
  for (std::size_t pos = 0; pos < help.size();) {
    std::size_t end = help.find(' ', pos);
    if (end == std::string::npos) end = help.size();
    const std::string word = help.substr(pos, end - pos);
    // The first test keeps an overlong word from leaving an empty line before it. The 1 is the
    // joining blank: after 70 characters a word of 8 still fits, one of 9 wraps.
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
  // Copied before StartSession applies --volume and --mute, so a later write of the file cannot
  // pick up values meant for one run.
  game.settingsToKeep = game.settings;
  // A first start writes the defaults, so the file is there to find and edit;
  // a file that could not be read is never written over.
  if (read == SettingsRead::Missing) game.settingsWriteRequested = 1;
  if (read == SettingsRead::Unreadable) game.settingsPath.clear();
  return problem;
}

// Works in two halves around StartUp: scale and screen mode are handed over before it, sound
// levels, overlays and the direct mission start come after. When StartUp fails, none of the second
// half is done.
int StartSession(Game& game, Platform& platform, const CommandLine& cl) {
  ApplyCommandLineSettings(game, cl);
  platform.SetScaleMode(game.settings.scale == ScaleMode::Fit ? kScaleFit : kScaleInteger);
  StartOptions options;
  // The override counts as activeScreenMode does, so --window 2 becomes 1 and --window 1 becomes
  // 2. Without these options it keeps its default.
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

// Built from the CommandLineOptions table, so an option added there shows up in the help;
// ParseCommandLine still needs a branch for it.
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

// Goes through the words once, left to right; an option with a separate value moves i past it. On
// failure `out` may be partly filled. `error` has to be empty on entry, since the last line takes
// any text in it as failure.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  std::set<std::string> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string given = args[i];
    std::optional<std::string> attached;  // the value of --option=value
    // Only the first '=' splits, so --state=a=b gives the value a=b.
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
    // Takes the attached text if there is any, otherwise the next word, moving `at`, the loop's
    // own i, past it. That word is taken even when it starts with a dash.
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
    // An empty value names nothing: "--state ''" is a mistake, not a file.
    auto nonEmptyValue = [&](std::size_t& at, std::string& v) {
      if (!value(at, v)) return false;
      if (!v.empty()) return true;
      error = a + " needs a value, not an empty one";
      return false;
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
      // In "--autopilot pad" the word is consumed and i moves on; in "--autopilot --mute" the dash
      // leaves --mute to be read as an option.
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
      if (!nonEmptyValue(i, v)) return false;
      if (!ParseInt(v, 1, 2, n)) {
        error = "--window takes 1 or 2, not '" + PrintableToken(v) + "'";
        return false;
      }
      out.windowScale = int(n);
    } else if (a == "--volume") {
      if (!nonEmptyValue(i, v)) return false;
      if (!ParseInt(v, 0, 100, n)) {
        error = "--volume takes 0 to 100, not '" + PrintableToken(v) + "'";
        return false;
      }
      out.volume = int(n);
    } else if (a == "--scale") {
      if (!nonEmptyValue(i, v)) return false;
      ScaleMode mode;
      if (!ParseScaleMode(v, mode)) {
        error = "--scale takes integer or fit, not '" + PrintableToken(v) + "'";
        return false;
      }
      out.scale = v;
    } else if (a == "--seed") {
      if (!nonEmptyValue(i, v)) return false;
      std::uint64_t seed = 0;
      // ParseInt works in long long, which cannot hold the upper half of the seeds accepted here.
      if (!ParseSeed(v, seed)) {
        error = "--seed takes a whole number from 0 to " +
                std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not '" +
                PrintableToken(v) + "'";
        return false;
      }
      out.seed = seed;
    } else if (a == "--mission") {
      if (!nonEmptyValue(i, v)) return false;
      if (!ParseInt(v, 0, kMissionCount - 1, n)) {
        error = "--mission takes 0 to " + std::to_string(kMissionCount - 1) + ", not '" +
                PrintableToken(v) + "'";
        return false;
      }
      out.mission = int(n);
    } else if (a == "--frames") {
      if (!nonEmptyValue(i, v)) return false;
      // 0 is accepted, as -1 stands for an absent option; the upper bound keeps the value within
      // int.
      if (!ParseInt(v, 0, 100000000, n)) {
        error = "--frames takes a whole number of frames, not '" + PrintableToken(v) + "'";
        return false;
      }
      out.frames = int(n);
    } else if (a == "--record") {
      if (!nonEmptyValue(i, out.recordPath)) return false;
    } else if (a == "--replay") {
      if (!nonEmptyValue(i, out.replayPath)) return false;
    } else if (a == "--script") {
      if (!nonEmptyValue(i, out.scriptPath)) return false;
    } else if (a == "--state") {
      if (!nonEmptyValue(i, out.statePath)) return false;
    } else if (a == "--settings") {
      if (!nonEmptyValue(i, out.settingsFile)) return false;
    } else if (a == "--data-dir") {
      if (!nonEmptyValue(i, out.dataDir)) return false;
    } else {
      error = "option '" + a + "' is listed but not handled";
      return false;
    }
  }
  // Help and version skip the combination checks below, but a bad word anywhere on the line has
  // already failed.
  if (out.help || out.version) return true;
  // The first contradiction found is the one reported. These first two tests make --headless and
  // --frames require each other.
  if (out.headless && out.frames < 0) error = "--headless needs --frames N";
  else if (!out.headless && out.frames >= 0) error = "--frames goes with --headless";
  else if (!out.headless && !out.scriptPath.empty()) error = "--script goes with --headless (use --replay to watch a script)";
  else if (out.headless && (!out.replayPath.empty() || !out.recordPath.empty()))
    error = "--headless takes --script, not --replay or --record";
  else if (!out.replayPath.empty() && !out.recordPath.empty()) error = "--replay and --record cannot be combined";
  else if (out.fullscreen && out.windowScale != 0) error = "--fullscreen and --window cannot be combined";
  return error.empty();
}

// Defined here because the unique_ptr members need Game and Backend complete, and the header only
// declares them.
PreparedRun::PreparedRun() = default;
PreparedRun::~PreparedRun() = default;

// Returns the exit code to stop with, or nullopt when `run` is ready for its first frame. Script
// and --record failures return before the settings or the data folder are touched.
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
  // ParseCommandLine has already refused the path that does not fit the mode.
  const std::string& scriptPath = cl.headless ? cl.scriptPath : cl.replayPath;
  if (!scriptPath.empty() && !LoadScriptFile(scriptPath, script, error)) {
    std::fprintf(stderr, "gloamhold: %s\n", error.c_str());
    return kExitUsage;
  }
  // A recording replays to its state only from where it started.
  if (script.mission && *script.mission != cl.mission) {
    const std::string recorded =
        *script.mission == kNoMission ? "without --mission" : "with --mission " + std::to_string(*script.mission);
    std::fprintf(stderr, "gloamhold: %s was recorded %s; play it the same way\n",
                 PrintableToken(scriptPath).c_str(), recorded.c_str());
    return kExitUsage;
  }
  // Only a regular file records: a pipe would hold the game, a device would
  // swallow the recording.
  if (!cl.recordPath.empty() && !IsRegularOrMissing(cl.recordPath)) {
    std::fprintf(stderr, "gloamhold: cannot record to %s (not a regular file)\n",
                 PrintableToken(cl.recordPath).c_str());
    return kExitUsage;
  }
  // --seed beats the script's seed, which beats the clock. Presence is tested, not value, so a
  // seed of 0 counts.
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
  const DataFolderChoice folder = ChooseDataFolder(cl.dataDir, InstalledShareFolder(), UserDataFolder());
  UseDataFolder(game, folder);
  // Needs the saveWritable and savePath that UseDataFolder sets, and may clear the settingsPath
  // that UseSettingsFile set above.
  HoldDataFolder(game, folder, run.folderLock);
  if (cl.headless) {
    HeadlessOptions options;
    options.frames = cl.frames;
    // Points into `run`, not at a local: members are destroyed in reverse order, so the script
    // outlives the platform.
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
    options.mission = cl.mission;
    options.seed = seed;
    options.timing = cl.timing;
    run.platform = makeWindow(options);
  }
  std::optional<AutopilotOptions> autopilot;
  if (cl.autopilot)
    autopilot = AutopilotOptions{.campaign = cl.mission < 0, .throughPad = cl.autopilotPad};
  run.input = ConnectInput(game, *run.platform, autopilot);
  if (StartSession(game, *run.platform, cl) != 0) return -1;
  // Each line of the text gets its own prefix: "a\nb" is cut into 0 to 1 and 2 to 3. A closing
  // newline adds no blank line.
  for (std::size_t at = 0; at < settingsProblem.size();) {
    const std::size_t end = std::min(settingsProblem.find('\n', at), settingsProblem.size());
    std::fprintf(stderr, "gloamhold: %s\n", settingsProblem.substr(at, end - at).c_str());
    at = end + 1;
  }
  return std::nullopt;
}

// An exit code from PrepareRun ends the program with no state file written. Otherwise the main
// loop's code is returned, unless writing the state file fails, which makes it 1. The folder lock
// lives in `run`, so it is held past that write.
int RunFromCommandLine(int argc, char** argv, WindowFactory makeWindow) {
  PreparedRun run;
  if (const std::optional<int> code =
          PrepareRun(std::vector<std::string>(argv + 1, argv + argc), makeWindow, run))
    return *code;
  const int code = RunMainLoop(*run.game, *run.platform);
  std::string why;
  if (!run.cl.statePath.empty() && !WriteStateFile(*run.game, *run.platform, run.cl.statePath, &why)) {
    std::fprintf(stderr, "gloamhold: cannot write the state file '%s' (%s)\n",
                 PrintableToken(run.cl.statePath).c_str(), why.c_str());
    return 1;
  }
  return code;
}

}  // namespace gh
