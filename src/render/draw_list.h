// The draw list: every actor, drop, prop and shot near the heroine, put in
// back-to-front order once a frame. It is the only depth ordering of the game.
#pragma once

#include <array>

namespace gh {

struct Game;
class Platform;

constexpr int kDrawListCapacity = 2000;

// Which table an entry comes from.
enum DrawSource : int {
  DrawActor = 0,
  DrawDrop = 1,
  DrawProp = 2,
  DrawShotSource = 3,
};

struct DrawEntry {
  int source = 0;
  int slot = 0;
  double depthY = 0;  // map y
  double depthZ = 0;  // height: Lz of an actor, z of a shot; 0 otherwise
  int rank = 0;       // draw position after ordering
};

// Working pair of the ordering: depth key and append position.
struct DrawOrderKey {
  double key = 0;
  int index = 0;
};

// Whole-pixel depths the ordering counts out directly; a list whose keys
// spread wider is ordered by comparison.
constexpr int kDepthBuckets = 4096;

struct DrawList {
  std::array<DrawEntry, kDrawListCapacity> entries{};
  int count = 0;
  // Indexed by draw position p (0 is drawn first, furthest back).
  std::array<int, kDrawListCapacity> sortedSource{};
  std::array<int, kDrawListCapacity> sortedSlot{};
  std::array<DrawOrderKey, kDrawListCapacity> order{};
  // Working space of the ordering.
  std::array<DrawOrderKey, kDrawListCapacity> byDepth{};
  std::array<int, kDepthBuckets + 1> depthStart{};
};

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
