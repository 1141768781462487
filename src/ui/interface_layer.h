// Everything drawn over the world, in two parts because the battle's endings
// run between them (see app/frame.cpp).
#pragma once

namespace gh {
struct Game;
class Platform;

// The layer up to the endings: the skill bar, the title screen, the windows
// and the failure picture, so the frame that leaves a lost battle still
// draws it.
void DrawInterfaceBeforeEndings(Game& game, Platform& platform);

// The rest, for the current scene: the win's picture, the wave counter and
// pause, the menus, cursor, tooltips and, last, the floating texts.
void DrawInterfaceLayer(Game& game, Platform& platform);
}  // namespace gh
