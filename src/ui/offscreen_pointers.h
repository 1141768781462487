// Small pointers at the edge of the battle screen toward what matters and is
// out of view: the nearest monsters, the crystal (flashing while it is
// struck) and the open exit portal.
#pragma once

namespace gh {

struct Game;
class Platform;

// How many of the monsters out of view get a pointer, the nearest first.
constexpr int kMonsterPointers = 3;

// A pointer's tip on the screen and the direction it points in (a unit
// vector), for a point `x`, `y` on the screen; false while the point is on it.
// A tip that would lie along the top between `top.left` and `top.right` sits
// at `top.edge` instead (and one on the skill bar just above it).
struct EdgePointer {
  int tipX = 0, tipY = 0;
  double dirX = 0, dirY = 0;
};
struct TopClear {
  double left, right, edge;
};
bool PointerToward(double x, double y, const TopClear& top, EdgePointer& out);

// Drawn in the battle, under the windows; the crystal's strike is noticed here.
void DrawOffScreenPointers(Game& game, Platform& platform);

}  // namespace gh
