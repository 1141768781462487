/*
 * Builds a whole game on the headless platform, starts a session from the options and runs the
 * main loop to its end. The script is parsed first because the platform reads it through a raw
 * pointer, and the input chain comes once both game and platform exist. Everything is handed back
 * in one struct, whichever step ended the run.
 */
#include "app/headless_run.h"

#include "app/command_line.h"
#include "app/input_chain.h"
#include "app/main_loop.h"
#include "platform/backends.h"

namespace gh {

HeadlessRun RunHeadless(const HeadlessRunOptions& options) {
  HeadlessRun run;
  // The script must outlive the platform that reads it.
  auto script = std::make_shared<Script>();
  if (!ParseScript(options.script, "script", *script, run.error)) {
    // 2 means the script did not parse; game and platform are still null then.
    run.exitCode = 2;
    return run;
  }
  run.script = script;
  HeadlessOptions headless;
  headless.frames = options.frames;
  headless.script = script.get();
  headless.seed = options.seed;
  run.game = NewGame();
  if (!options.settingsFile.empty())
    run.settingsProblem = UseSettingsFile(*run.game, options.settingsFile);
  run.platform = CreateHeadlessPlatform(headless);
  if (options.mixed) run.platform->MixOffline(options.mixed, options.limitMix);
  std::optional<AutopilotOptions> autopilot;
  if (options.autopilot)
    autopilot = AutopilotOptions{.campaign = options.mission < 0,
                                 .campaignFrameLimit = options.campaignFrameLimit,
                                 .throughPad = options.autopilotPad};
  run.input = ConnectInput(*run.game, *run.platform, autopilot);
  CommandLine cl;
  cl.headless = true;
  cl.frames = options.frames;
  cl.mission = options.mission;
  cl.volume = options.volume;
  if (StartSession(*run.game, *run.platform, cl) != 0) {
    // -1 marks a session that did not start; the main loop itself returns 0 or 1.
    run.exitCode = -1;
    return run;
  }
  run.exitCode = RunMainLoop(*run.game, *run.platform);
  return run;
}

}  // namespace gh
