// The one place that orders a game frame.
#include "app/frame.h"

#include "app/app_keys.h"
#include "app/diagnostics.h"
#include "app/game.h"
#include "app/rumble.h"
#include "battle/actor_update.h"
#include "battle/battle_result.h"
#include "battle/commands.h"
#include "battle/mission_end.h"
#include "battle/mission_setup.h"
#include "battle/props.h"
#include "battle/shots.h"
#include "battle/table_maintenance.h"
#include "battle/waves.h"
#include "input/input_sampling.h"
#include "platform/platform.h"
#include "render/camera_terrain.h"
#include "render/draw_list.h"
#include "ui/drop_tooltip.h"
#include "ui/interface_layer.h"
#include "ui/mission_windows.h"
#include "ui/windows.h"

namespace gh {

namespace {

// The game-speed assist: the battle's rules advance on that share of the
// frames, so she, the monsters and the waves slow together.
bool BattleRulesAdvance(Game& game) {
  int& credit = game.app.ruleFrameCredit;
  credit += game.settings.speed;
  if (credit < 100) return false;
  credit -= 100;
  return true;
}

}  // namespace

void RunGameFrame(Game& game, Platform& platform) {
  World& world = game.world;

  // On a frame the rules rest she keeps the pose and aim she had.
  const bool rulesRest = game.ui.scene == Battle && !BattleRulesAdvance(game);
  const int moving = world.actors[0].moving, aiming = world.heroineAiming;

  // 1. Input: buttons, keys, latches, the I and T toggles.
  SampleInput(game, platform, rulesRest);
  // The controls card, full screen, volume and the window's focus.
  RunAppKeys(game, platform);
  // The windows' input, still part of sampling: they take a press before the
  // battle sees it.
  if (game.ui.scene == Battle) RunWindowInput(game, platform);

  if (rulesRest) {
    world.actors[0].moving = moving;
    world.heroineAiming = aiming;
  }

  // 2. The player's commands: the drop under the pointer and its tooltip
  // (placed before a pick-up can take the drop away), then the rest.
  if (game.ui.scene == Battle) {
    HoverDrops(game);
    PlaceDropTooltip(game);
    if (!rulesRest) RunPlayerCommands(game, platform);
  }

  // 3. Mission set-up, in whatever scene: at start-up mission 0 is set up
  // behind the title screen.
  if (world.missionReady == 0) {
    world.missionReady = 1;
    SetUpMission(game, platform);
    PlaceWindowsForMission(game);
  }

  // 4. The battle rules.
  if (game.ui.scene == Battle && !rulesRest) {
    MaintainTables(game);
    RunWaves(game, platform);
    UpdateActors(game, platform);
    UpdateShots(game, platform);
    UpdateProps(game, platform);
    // The view leads toward the pointer while the battle runs or has been won.
    if (world.battleResult == kBattlePlaying || world.battleResult == kBattleWon)
      UpdateLookAhead(game);
  }

  // 5. The draw list, in every scene.
  BuildDrawList(game);

  platform.ClearScreen();

  // 7. The world, in battle and while paused.
  if (game.ui.scene == Battle || game.ui.scene == Paused) DrawWorld(game, platform);

  // 8. to 11. The interface layer with the battle's endings in it.
  RunInterfaceSteps(game, platform);

  // 12. The developer's readouts, over everything.
  DrawDebugReadouts(game, platform);

  // 13. The controller's rumble for what befell her in this frame.
  RunRumble(game, platform);
}

void RunInterfaceSteps(Game& game, Platform& platform) {
  // 8. Before any screen shows the bank, it holds no more than the cap.
  CapStones(game);

  // 9. The interface layer up to the failure picture.
  DrawInterfaceBeforeEndings(game, platform);

  // 10. The endings of a battle; either may leave for the base.
  RunLostMission(game);
  RunWonMission(game, platform);

  // 11. The rest of the interface layer of the scene, floating texts last.
  DrawInterfaceLayer(game, platform);
}

}  // namespace gh
