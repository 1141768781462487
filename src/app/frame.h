#pragma once

namespace gh {
struct Game;
class Platform;

// One game frame, in the fixed order of the game.
void RunGameFrame(Game& game, Platform& platform);
}  // namespace gh
