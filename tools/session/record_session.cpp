// Records a session as an input script: a script walks the menus, the
// autopilot fights the battles, and every frame's input (whoever gave it)
// is written out. Run headless without the autopilot, the recording reaches
// the same state: that is what a golden replay checks.
//
//   gloamhold_record_session --script MENUS --frames N --seed S --out FILE
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/autopilot.h"
#include "app/command_line.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "platform/backends.h"
#include "platform/developer_hooks.h"
#include "platform/script.h"
#include "ui/interface_state.h"

namespace {

// The held inputs as a recording mask: bit i is kRecordedInputs[i].
gh::RecordedMask HeldMask(gh::Platform& platform) {
  gh::RecordedMask mask = 0;
  const int buttons = platform.MouseButtons();
  for (std::size_t i = 0; i < gh::kRecordedInputs.size(); ++i) {
    const int code = gh::kRecordedInputs[i];
    const bool held = code == gh::kScriptMouseLeft    ? (buttons & gh::kMouseLeft) != 0
                      : code == gh::kScriptMouseRight ? (buttons & gh::kMouseRight) != 0
                                                      : platform.IsKeyDown(code) == 1;
    if (held) mask |= gh::RecordedMask{1} << i;
  }
  return mask;
}

int Usage() {
  std::fputs("usage: gloamhold_record_session --script MENUS --frames N --seed S --out FILE\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scriptPath, outPath;
  int frames = -1;
  std::uint64_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--script") scriptPath = value;
    else if (option == "--out") outPath = value;
    else if (option == "--frames") frames = std::atoi(value.c_str());
    else if (option == "--seed") seed = std::strtoull(value.c_str(), nullptr, 10);
    else return Usage();
  }
  if (scriptPath.empty() || outPath.empty() || frames <= 0) return Usage();

  gh::Script menus;
  std::string error;
  if (!gh::LoadScriptFile(scriptPath, menus, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  gh::HeadlessOptions options;
  options.frames = frames;
  options.script = &menus;
  options.seed = seed;
  std::unique_ptr<gh::Game> game = gh::NewGame();
  std::unique_ptr<gh::InputSource> pilot = gh::MakeAutopilot(*game);
  std::unique_ptr<gh::Backend> platform = gh::CreateHeadlessPlatform(options);
  gh::ScriptRecorder recorder;
  if (!recorder.Open(outPath, seed, gh::kNoMission)) {
    std::fprintf(stderr, "cannot write %s\n", outPath.c_str());
    return 1;
  }
  gh::CommandLine cl;
  cl.headless = true;
  cl.frames = frames;
  if (gh::StartSession(*game, *platform, cl) != 0) return 1;
  // The main loop's passes, with the input each frame was given written down.
  while (platform->PumpMessages() == 0) {
    // The autopilot fights; the menus script gives the input everywhere else.
    platform->SetInputSource(game->ui.scene == gh::Battle ? pilot.get() : nullptr);
    int x = 0, y = 0;
    platform->MousePosition(&x, &y);
    recorder.Frame(platform->CurrentFrame(), x, y, HeldMask(*platform));
    if (!gh::RunMainLoopPass(*game, *platform)) break;
  }
  recorder.Quit(platform->CurrentFrame());
  platform->ShutdownPlatform();
  return 0;
}
