// The interface windows as a mission opens: the status window closed, the
// heroine's bag window back at its place.
#pragma once

namespace gh {

struct Game;

// Called right after a mission is set up.
void PlaceWindowsForMission(Game& game);

}  // namespace gh
