#include "app/main_loop.h"

#include <cstdio>
#include <string>

#include "app/diagnostics.h"
#include "app/assets.h"
#include "app/frame.h"
#include "app/game.h"
#include "app/save_record.h"
#include "app/settings.h"
#include "app/sheet_ids.h"
#include "app/state_file.h"
#include "platform/developer_hooks.h"
#include "platform/files.h"
#include "platform/script.h"

namespace gh {

namespace {

constexpr int kFrameBudgetMs = 16;

void ChooseScreenMode(Platform& platform, int mode, int largeWindowScale) {
  if (mode == 1 || mode == 2) platform.SetWindowed(1);
  platform.SetScreenMode(kScreenWidth, kScreenHeight, 16, 60);
  platform.SetFullScreenResolution(2);
  if (mode == 1) platform.SetWindowScale(largeWindowScale, -1);
  platform.SetScaleFilter(1, 0);
  platform.SetWaitVSync(1);
}

// A script asked for a file and did not get it: the run goes on, so every
// other output is still written, and ends with a failure status.
void ReportScriptOutputFailure(Game& game, const char* what, const std::string& path,
                               const std::string& why) {
  std::fprintf(stderr, "gloamhold: could not write the %s %s (%s)\n", what, PrintableToken(path).c_str(),
               why.c_str());
  game.app.scriptOutputFailures += 1;
}

// A save that does not reach the disk is said on stderr each time (playing
// without saving was said at start-up), and the base screen shows it until a
// save gets through. A data folder deleted while the game runs is made again.
void WriteSave(Game& game) {
  if (!game.app.saveWritable) {
    game.app.saveFailed = 1;
    return;
  }
  std::string error, ignored;
  PrepareWritableFolder(Utf8FromPath(PathFromUtf8(game.app.savePath).parent_path()), ignored);
  game.app.saveFailed = WriteSaveRecord(game.app.savePath, game.save, &error) ? 0 : 1;
  if (game.app.saveFailed == 1) {
    std::fprintf(stderr,
                 "gloamhold: the game could not be saved to %s (%s); the save on the disk is as "
                 "it was\n",
                 PrintableToken(game.app.savePath).c_str(), error.c_str());
  }
}

void WriteRequestedSave(Game& game) {
  game.app.saveRequested = 0;
  WriteSave(game);
}

void WriteSettingsNow(Game& game) {
  std::string error;
  if (!game.settingsPath.empty() && !WriteSettings(game.settingsPath, game.settingsToKeep, &error))
    std::fprintf(stderr, "gloamhold: cannot write the settings to %s (%s)\n",
                 PrintableToken(game.settingsPath).c_str(), error.c_str());
}

// Whatever way the game ends (the window closed, Alt+F4, a signal, the last
// frame of a headless run), what the player did last is written: a save asked
// for on the last frame, the purchases or the screen mode of a screen still
// open (saved when it closes), the settings changed. The flags stay as they
// were, so a state file written at the end shows the last frame.
void WritePendingChanges(Game& game) {
  if (game.app.saveRequested == 1 || game.ui.settingsDirty == 1) WriteSave(game);
  if (game.settingsWriteRequested == 1) WriteSettingsNow(game);
}

}  // namespace

int StartUp(Game& game, Platform& platform, const StartOptions& options) {
  platform.SetWindowTitle("Gloamhold_Trial");
  if (!game.app.savePath.empty() &&
      ReadSaveRecord(game.app.savePath, game.save) == SaveRead::Unreadable)
    game.app.saveWritable = false;
  game.app.activeScreenMode = game.save.OptionSlots[0];
  // --window 2 is x2 whatever the settings make of the saved choice.
  if (options.screenModeOverride >= 0) ChooseScreenMode(platform, options.screenModeOverride, 2);
  else ChooseScreenMode(platform, game.app.activeScreenMode, game.settings.windowScale);
  if (platform.InitPlatform() == -1) return -1;
  platform.ShowMouseCursor(0);
  LoadStartupAssets(platform, game.assets);
  // The window shows the launcher's icon: one picture of the game everywhere.
  game.assets.sheet[SheetWindowIcon] = platform.LoadImageResource(SheetWindowIcon);
  platform.SetWindowIcon(game.assets.sheet[SheetWindowIcon], 0, 0, 48, 48);
  platform.SetSoundVolume(MusicSlotVolume(game.assets), game.assets.MusicSlot);
  platform.PlaySound(game.assets.MusicSlot, 3, 1);
  game.app.fpsOverlayOn = 0;
  platform.SetClipRect(0, 0, kScreenWidth + 1, kScreenHeight + 1);
  platform.SetDrawTarget(0);
  return 0;
}

namespace {

constexpr double kFrameUs = 1e6 / 60;

// Each frame is due a sixtieth of a second after the one before, so the
// rounding of the sleeps evens out and the game keeps its speed on displays
// that do not wait at 60 Hz. A frame more than one late starts the count
// afresh instead of rushing to catch up.
void PaceToSixtieths(Game& game, Platform& platform, double nowUs) {
  double& next = game.app.nextFrameUs;
  if (next == 0 || nowUs > next + kFrameUs) next = nowUs;
  const double waitUs = next - nowUs;
  if (waitUs >= 500) platform.SleepMs(int(waitUs / 1000 + 0.5));
  next += kFrameUs;
  game.app.lastFrameMs = platform.NowMs();
}

}  // namespace

void PaceFrame(Game& game, Platform& platform) {
  const double nowUs = platform.NowMicroseconds();
  if (nowUs >= 0) {
    PaceToSixtieths(game, platform, nowUs);
    return;
  }
  const int elapsed = platform.NowMs() - game.app.lastFrameMs;
  const int wait = kFrameBudgetMs - elapsed;
  if (wait > 0 && game.app.lastFrameMs != 0) platform.SleepMs(wait);
  // Read again, so the time slept counts toward the next frame's budget.
  game.app.lastFrameMs = platform.NowMs();
}

bool RunMainLoopPass(Game& game, Backend& platform) {
  if (game.app.saveRequested == 1) WriteRequestedSave(game);
  if (game.settingsWriteRequested == 1) {
    game.settingsWriteRequested = 0;
    WriteSettingsNow(game);
  }
  if (game.app.quitRequested == 1) return false;
  platform.MousePosition(&game.world.mouseX, &game.world.mouseY);
  RunGameFrame(game, platform);
  if (game.app.fpsOverlayOn == 1) DrawFrameTimeMeter(game, platform);
  game.app.frameCounter += 1;
  PaceFrame(game, platform);
  for (const std::string& path : platform.TakeShotRequests()) {
    std::string why;
    if (!platform.SaveScreenshot(path, &why)) ReportScriptOutputFailure(game, "screenshot", path, why);
  }
  platform.Present();
  for (const std::string& path : platform.TakeStateRequests()) {
    std::string why;
    if (!WriteStateFile(game, platform, path, &why)) ReportScriptOutputFailure(game, "state file", path, why);
  }
  // The title draws few of the sheets; the others are decoded once its first
  // frame is shown rather than before it, and never during a battle. The
  // victory music is read and checked then too, long before a battle ends.
  platform.PrepareImages();
  LoadVictoryMusic(platform, game.assets);
  return true;
}

int RunMainLoop(Game& game, Backend& platform) {
  while (platform.PumpMessages() == 0) {
    if (!RunMainLoopPass(game, platform)) break;
  }
  WritePendingChanges(game);
  platform.ShutdownPlatform();
  return game.app.scriptOutputFailures > 0 || platform.OutputFailed() ? 1 : 0;
}

}  // namespace gh
