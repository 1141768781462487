#include "ui/interface_layer.h"

#include "app/game.h"
#include "platform/platform.h"
#include "ui/bag_window.h"
#include "ui/floating_texts.h"
#include "ui/offscreen_pointers.h"
#include "ui/overlays.h"
#include "ui/screens.h"
#include "ui/status_window.h"
#include "ui/tooltips.h"

namespace gh {

void DrawInterfaceBeforeEndings(Game& game, Platform& platform) {
  DrawSkillBar(game, platform);
  DrawHeroineHitPoints(game, platform);
  DrawOffScreenPointers(game, platform);
  DrawCarriedHome(game, platform);
  RunTitleScreen(game, platform);
  DrawStatusWindow(game, platform);
  DrawBagWindows(game, platform);
  DrawHeldItem(game, platform);
  DrawSplitter(game, platform);
  DrawDiscardDialog(game, platform);
  DrawFailureScreen(game, platform);
}

void DrawInterfaceLayer(Game& game, Platform& platform) {
  DrawCompletionScreen(game, platform);
  DrawWaveCounter(game, platform);
  RunPauseToggle(game, platform);
  RunPauseMenu(game, platform);
  RunOptionsScreen(game, platform);
  RunSettingsScreen(game, platform);
  RunControlsScreen(game, platform);
  RunBaseScreens(game, platform);
  DrawControlsHint(game, platform);
  DrawCursor(game, platform);
  DrawTooltip(game, platform);

  // Floating texts come last, over every window and the cursor.
  DrawFloatingTexts(game, platform);

  // Over everything the game draws: the card (with the pointer on it) and the
  // volume readout.
  DrawControlsCard(game, platform, platform.PadConnected());
  if (game.overlays.controlsCardOpen) DrawCursor(game, platform);
  DrawVolumeOverlay(game, platform);
}

}  // namespace gh
