// Where a tooltip opens: beside what it describes, away from the heroine.
#pragma once

namespace gh {

struct Game;

// The tooltip of the drop under the pointer (the world's hoveredDrop), sized
// for its item; nothing when no drop is hovered.
void PlaceDropTooltip(Game& game);

}  // namespace gh
