#include "ui/interface_layer.h"

#include "app/game.h"
#include "platform/platform.h"
#include "ui/floating_texts.h"
#include "ui/screens.h"

namespace gh {

void DrawInterfaceBeforeEndings(Game& game, Platform& platform) {
  DrawSkillBar(game, platform);
  RunTitleScreen(game, platform);
  // The status window, the bag windows, the held item, the quantity splitter
  // and the skill-discard dialog take their places here.
  DrawFailureScreen(game, platform);
}

void DrawInterfaceLayer(Game& game, Platform& platform) {
  DrawCompletionScreen(game, platform);
  DrawWaveCounter(game, platform);
  RunPauseToggle(game, platform);
  RunOptionsScreen(game, platform);
  RunBaseScreens(game, platform);
  DrawCursor(game, platform);
  // Tooltips go here, after the cursor.

  // Floating texts come last, over every window and the cursor.
  DrawFloatingTexts(game, platform);
}

}  // namespace gh
