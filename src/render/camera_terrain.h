// The camera that follows the heroine and leads toward the pointer, the ground
// with its decal layers, and the faint lines along the arena's edges.
#pragma once

namespace gh {

struct Game;
class Platform;

// A third of the way from the pointer to the point 8 pixels right of and below
// the heroine, within 150 across and 100 down (the camera of the last frame).
void UpdateLookAhead(Game& game);

// While the mission is failing the look-ahead drifts back, settling between
// 2.5 and 4.7; then the camera is put around the heroine.
void PlaceCamera(Game& game);

// The dark ground and its four decal layers.
void DrawGround(Game& game, Platform& platform);
// The arena's outline near the heroine.
void DrawEdgeLines(Game& game, Platform& platform);

// Camera, ground, edge lines, then the draw list.
void DrawWorld(Game& game, Platform& platform);

}  // namespace gh
