// The draw list: every actor, drop, prop and shot near the heroine, put in
// back-to-front order once a frame. It is the only depth ordering of the game.
#pragma once

#include "render/draw_list_state.h"

namespace gh {

struct Game;
class Platform;

// Appends one entry; a full list (2000 entries) takes no more this frame.
bool AppendDrawEntry(DrawList& list, int source, int slot, double depthY, double depthZ);

// Orders the first `count` entries by y - z, ascending, keeping the append
// order among equal keys, and fills `rank`, `sortedSource` and `sortedSlot`.
// Entries are counted out by whole pixel of depth and then put in order
// within each pixel: linear for the depths of a battle, no allocation.
void OrderDrawList(DrawList& list);
// The same result by counting, for every entry, the entries with a smaller key
// and then breaking ties in append order. Quadratic; kept so the benchmark can
// set the two side by side.
void RankDrawListQuadratic(DrawList& list);

// Rebuilds the list from the four tables, culled around the heroine.
void BuildDrawList(Game& game);

// Walks the list and draws every entry (actors, props, shots, drops).
void DrawWorldObjects(Game& game, Platform& platform);
// The crystal with its shadow and health bar, when entry p is a prop.
void DrawPropEntry(Game& game, Platform& platform, int p, int slot);
// A drop's icon, glowing when hovered and outlined when within reach.
void DrawDropEntry(Game& game, Platform& platform, int p, int slot);

}  // namespace gh
