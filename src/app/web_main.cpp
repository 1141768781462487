// The game on a web page: the page's address gives the command line, and the
// page's animation frames run the main loop one pass at a time. Saves and
// settings live in the page's storage folder /data, written through to the
// browser's storage as soon as the game writes them.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "app/state_file.h"
#include "platform/web/web_platform.h"

namespace gh {
namespace {

bool RunOnePass(void* context) {
  PreparedRun& run = *static_cast<PreparedRun*>(context);
  Game& game = *run.game;
  Backend& platform = *run.platform;
  // The pass writes what the last one asked for; the browser keeps it at once.
  const bool writes = game.app.saveRequested == 1 || game.settingsWriteRequested == 1;
  const bool goesOn = platform.PumpMessages() == 0 && RunMainLoopPass(game, platform);
  if (writes) FlushPageStorage();
  if (!goesOn) {
    platform.ShutdownPlatform();
    ShowPageMessage("Gloamhold has ended. Reload the page to play again.");
  }
  return goesOn;
}

std::string PageState(void* context) {
  const PreparedRun& run = *static_cast<const PreparedRun*>(context);
  return StateJson(*run.game, *run.platform);
}

}  // namespace
}  // namespace gh

int main() {
  ::setenv("XDG_CONFIG_HOME", "/data/config", 1);
  std::vector<std::string> args = {"--data-dir=/data"};
  for (const std::string& arg : gh::PageArguments()) args.push_back(arg);
  // The page keeps calling after main returns: the run lives as long as the page.
  auto* run = new gh::PreparedRun;
  if (const std::optional<int> code = gh::PrepareRun(args, gh::CreateWebPlatform, *run)) {
    gh::ShowPageMessage(*code == 0 ? "" : "Gloamhold could not start: the console says why.");
    return *code;
  }
  gh::ExposeStateToPage(gh::PageState, run);
  gh::RunOnAnimationFrames(gh::RunOnePass, run);
  return 0;
}
