// Game: the one owner of every table and value of a run.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/app_keys.h"
#include "app/assets.h"
#include "app/rumble.h"
#include "app/save_values.h"
#include "app/settings.h"
#include "battle/world.h"
#include "input/input_state.h"
#include "platform/large_block.h"
#include "render/draw_list_state.h"
#include "ui/interface_state.h"
#include "ui/overlay_state.h"

namespace gh {

// Application values of the main loop and the developer overlays.
struct AppState {
  int saveRequested = 0;
  int quitRequested = 0;
  int fpsOverlayOn = 0;
  int developerMode = 0;  // 10 draws the debug readouts
  int frameCounter = 0;
  int activeScreenMode = 0;  // 0 full screen, 1 window x2, 2 window x1
  int lastFrameMs = 0;
  double nextFrameUs = 0;  // when the next frame is due, on the precise clock
  double kakuninn = 0;
  std::array<int, 60> frameSamples{};
  int lastFpsMs = 0;
  int averageFrameMs = 0;
  // The game-speed assist's count: each frame adds the speed in percent, and
  // the battle's rules advance once for every 100 it holds.
  int ruleFrameCredit = 0;
  int scriptOutputFailures = 0;  // script shots and states that could not be written
  // Where the save record is read and written ("" when there is no folder to
  // keep it in); saving is skipped when its folder cannot be written or the
  // record there cannot be read.
  std::string savePath = kSaveFileName;
  bool saveWritable = true;
  // 1 while the last save asked for did not reach the disk; the base screen
  // says so until one does.
  int saveFailed = 0;
};

struct Game {
  World world;
  Interface ui;
  InputState input;
  SaveValues save;
  AppState app;
  Assets assets;
  // The player's comforts around the rules: settings kept outside the save,
  // the keys that work on every screen, and what they show.
  Settings settings;  // in effect this run
  // What the settings file keeps: the file's settings and the player's changes
  // this run, without --volume and --mute, which hold for one run only.
  Settings settingsToKeep;
  std::string settingsPath;  // "" when the settings are not kept (headless runs)
  int settingsWriteRequested = 0;
  int noRumble = 0;  // --no-rumble: none this run, whatever the settings say
  AppKeys appKeys;
  RumbleWatch rumble;
  OverlayState overlays;
  DrawList drawList;  // rebuilt every frame

  // The tables take megabytes: a Game is made in a large block, which a new
  // process faults in at a fraction of the cost.
  static void* operator new(std::size_t bytes) { return AllocateLargeBlock(bytes); }
  static void operator delete(void* game, std::size_t bytes) noexcept { FreeLargeBlock(game, bytes); }
};

// In a battle that is being played: not paused, not over.
bool BattleBeingPlayed(const Game& game);
// In a battle that is not over, paused (by Escape, the pause menu or the card).
bool BattlePaused(const Game& game);
// In a battle that is lost: she is falling or has fallen, the failure picture shows.
bool BattleLost(const Game& game);

// A Game is large (the tables take a few megabytes): it lives on the heap.
std::unique_ptr<Game> NewGame();

}  // namespace gh
