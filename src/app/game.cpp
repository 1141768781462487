#include "app/game.h"

#include "battle/battle_result.h"

namespace gh {

bool BattleBeingPlayed(const Game& game) {
  return game.ui.scene == Battle && game.world.battleResult == kBattlePlaying;
}

std::unique_ptr<Game> NewGame() { return std::make_unique<Game>(); }

}  // namespace gh
