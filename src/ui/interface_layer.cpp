#include "ui/interface_layer.h"

#include "app/game.h"
#include "platform/platform.h"
#include "ui/floating_texts.h"

namespace gh {

void DrawInterfaceLayer(Game& game, Platform& platform) {
  // Floating texts come last, over every window and the cursor.
  DrawFloatingTexts(game, platform);
}

}  // namespace gh
