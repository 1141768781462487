// The one place that orders a game frame.
#include "app/frame.h"

#include "app/game.h"
#include "platform/platform.h"

namespace gh {

void RunGameFrame(Game& game, Platform& platform) {
  (void)game;
  platform.ClearScreen();
}

}  // namespace gh
