// The one place that orders a game frame.
#include "app/frame.h"

#include "app/diagnostics.h"
#include "app/game.h"
#include "battle/actor_update.h"
#include "battle/combat.h"
#include "battle/commands.h"
#include "battle/mission_setup.h"
#include "battle/table_maintenance.h"
#include "input/input_sampling.h"
#include "platform/platform.h"
#include "render/camera_terrain.h"
#include "render/draw_list.h"
#include "ui/interface_layer.h"

namespace gh {

void RunGameFrame(Game& game, Platform& platform) {
  World& world = game.world;

  // 1. Input: buttons, keys, latches, the I and T toggles.
  SampleInput(game, platform);
  // The bag-window and status-window input runs here, still inside sampling,
  // so the windows take a press before the battle sees it.

  // 2. The player's commands.
  if (game.ui.scene == Battle) RunPlayerCommands(game, platform);

  // 3. Mission set-up, in whatever scene: at start-up mission 0 is set up
  // behind the title screen.
  if (world.missionReady == 0) {
    world.missionReady = 1;
    SetUpMission(game, platform);
  }

  // 4. The battle rules.
  if (game.ui.scene == Battle) {
    MaintainTables(game);
    RunWaves(game, platform);
    UpdateActors(game, platform);
    UpdateShots(game, platform);
    UpdateProps(game, platform);
    // The view leads toward the pointer while the battle runs or has been won.
    if (world.battleResult == 0 || world.battleResult == 5) UpdateLookAhead(game);
  }

  // 5. The draw list, in every scene.
  BuildDrawList(game);

  platform.ClearScreen();

  // 7. The world, in battle and while paused.
  if (game.ui.scene == Battle || game.ui.scene == Paused) DrawWorld(game, platform);

  // 8. The interface layer of the scene, floating texts last.
  DrawInterfaceLayer(game, platform);

  // 9. The developer's readouts, over everything.
  DrawDebugReadouts(game, platform);
}

}  // namespace gh
