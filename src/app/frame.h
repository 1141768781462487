#pragma once

namespace gh {
struct Game;
class Platform;

// One game frame, in the fixed order of the game.
void RunGameFrame(Game& game, Platform& platform);

// The frame's last steps, over the drawn world: the bank's cap, the interface
// layer, and the battle's endings in the middle of it. Interface tests run
// these alone.
void RunInterfaceSteps(Game& game, Platform& platform);
}  // namespace gh
