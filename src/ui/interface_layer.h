#pragma once

namespace gh {
struct Game;
class Platform;

// Everything drawn over the world for the current scene: screens, windows,
// HUD, cursor, tooltips and floating texts, in that order.
void DrawInterfaceLayer(Game& game, Platform& platform);
}  // namespace gh
