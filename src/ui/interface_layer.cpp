#include "ui/interface_layer.h"

#include "app/game.h"
#include "platform/platform.h"

namespace gh {

void DrawInterfaceLayer(Game& game, Platform& platform) {
  (void)game;
  (void)platform;
}

}  // namespace gh
