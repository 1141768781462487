// Developer overlays: the frame-time meter and the debug readouts.
#pragma once

namespace gh {
struct Game;
class Platform;

// Records this frame's length and, once an average exists, shows it.
void DrawFrameTimeMeter(Game& game, Platform& platform);
// The column of readouts, when developerMode is 10.
void DrawDebugReadouts(Game& game, Platform& platform);
}  // namespace gh
