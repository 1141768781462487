// Drawing of shots and effects: the bolt and its shadow, the impact and
// fizzle, the large monster's tongue and warning line, the exit portal.
#pragma once

namespace gh {

struct Game;
class Platform;

// Draws one shot or effect of the draw-list walk.
void DrawShot(Game& game, Platform& platform, int shotSlot);

}  // namespace gh
