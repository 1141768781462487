// What the companion and the wave monsters decide each frame, and how they
// take a walking step.
#pragma once

namespace gh {

struct Game;
class Platform;

// One walking step of actor `slot` toward its waypoint (goalX[0], goalY[0]).
void SteerToGoal(Game& game, int slot);

// UpdateCompanion, UpdateSerpent and UpdateBrute are declared in battle/combat.h.

}  // namespace gh
