// The draw list's table, kept in Game and rebuilt every frame
// (render/draw_list.h builds, orders and walks it).
#pragma once

#include <array>

namespace gh {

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

}  // namespace gh
