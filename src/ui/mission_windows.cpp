/*
 * Resets window state in the interface only; the second bag window stays where it was.
 */
#include "ui/mission_windows.h"

#include "app/game.h"

namespace gh {

void PlaceWindowsForMission(Game& game) {
  game.ui.statusActor = -1;
  game.ui.bagWindowX[0] = 90;
  game.ui.bagWindowY[0] = 90;
}

}  // namespace gh
