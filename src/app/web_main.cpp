// The game on a web page: the page's address gives the command line, and the
// page's animation frames run the main loop one pass at a time. Saves and
// settings live in the page's storage folder /data, written through to the
// browser's storage as soon as the game writes them.
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "app/state_file.h"
#include "battle/battle_result.h"
#include "input/pad_input.h"
#include "platform/web/web_platform.h"

namespace gh {
namespace {

// What a player on a touch screen needs on the screen shown now: in a battle
// the stick and buttons (the picture itself aims, and is the pointer for the
// windows and the menus), the pause button to resume, and after a lost battle
// the right button's way back to the base.
unsigned TouchControlsOf(const Game& game) {
  if (game.ui.scene == Paused) return kTouchPause;
  if (game.ui.scene != Battle || game.overlays.controlsCardOpen) return 0;
  const int result = game.world.battleResult;
  if (result == kBattleFailing || result == kBattleFailed) return kTouchBack;
  const unsigned windows = kTouchBag | kTouchStatus | (result == kBattlePlaying ? kTouchPause : 0);
  if (PadModeOf(game) == PadMode::Windows) return windows;
  return windows | kTouchStick | kTouchSlide;
}

bool RunOnePass(void* context) {
  PreparedRun& run = *static_cast<PreparedRun*>(context);
  Game& game = *run.game;
  Backend& platform = *run.platform;
  // The pass writes what the last one asked for; the browser keeps it at once.
  const bool writes = game.app.saveRequested == 1 || game.settingsWriteRequested == 1;
  const bool goesOn = platform.PumpMessages() == 0 && RunMainLoopPass(game, platform);
  if (writes) FlushPageStorage();
  ShowTouchControls(goesOn ? TouchControlsOf(game) : 0);
  KeepBoundKeysFromBrowser(platform, game.settings.keys.data(), int(game.settings.keys.size()));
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
  // Emscripten starts with every permission masked, so each file the game
  // made would be unreadable; the page's files get a desktop's 0644.
  ::umask(022);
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
