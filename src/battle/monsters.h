// What the companion and the wave monsters decide each frame, and how they
// take a walking step.
#pragma once

namespace gh {

struct Game;
class Platform;

// One walking step of actor `slot` toward its waypoint (goalX[0], goalY[0]).
void SteerToGoal(Game& game, int slot);

// Per-actor behaviour, called from the actor update for a live actor.
void UpdateCompanion(Game& game, Platform& platform, int slot);
// A wave monster of any kind, as its row of kMonsterKinds has it; nothing for
// an actor that is not a monster.
void UpdateMonster(Game& game, Platform& platform, int slot);

}  // namespace gh
