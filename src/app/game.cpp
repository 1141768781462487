/*
 * Tells whether a battle is running, paused or lost by combining the scene with battleResult,
 * since neither is enough alone, and makes the Game on the heap.
 */
#include "app/game.h"

#include "battle/battle_result.h"

namespace gh {

bool BattleBeingPlayed(const Game& game) {
  return game.ui.scene == Battle && game.world.battleResult == kBattlePlaying;
}

bool BattlePaused(const Game& game) {
  return game.ui.scene == Paused && game.world.battleResult == kBattlePlaying;
}

bool BattleLost(const Game& game) {
  const int result = game.world.battleResult;
  return game.ui.scene == Battle && (result == kBattleFailing || result == kBattleFailed);
}

std::unique_ptr<Game> NewGame() { return std::make_unique<Game>(); }

}  // namespace gh
