// What is drawn over every screen for the player's comfort: the controls card
// (F1), the volume readout, and the small hint that F1 exists.
#pragma once

#include "ui/overlay_state.h"

namespace gh {

struct Game;
class Platform;

// Frames the volume readout stays after a volume key (a second and a half).
constexpr int kVolumeShownFrames = 90;

// Opening in a battle being played pauses it as Escape does.
void OpenControlsCard(Game& game);
void CloseControlsCard(Game& game);

// "F1 操作 Controls" in a corner that the screen leaves empty: on the title
// and the base screens, and under the pause label.
void DrawControlsHint(Game& game, Platform& platform);
void DrawControlsCard(Game& game, Platform& platform, bool gamepadConnected);
void DrawVolumeOverlay(Game& game, Platform& platform);

}  // namespace gh
