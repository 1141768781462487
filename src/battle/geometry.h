// The two geometry rules of the battle: the facing toward a point, and whether
// a prop stands between the heroine and the pointer.
#pragma once

#include <array>
#include <cstddef>

namespace gh {

struct Game;

// The facing code for an angle in degrees (-180..180). The sectors of codes 4
// and 0 are 43 degrees wide and the two halves of code 6 together 49: the
// edges lie at 22.5, 67.5, 110.5 and 155.5 degrees, each bound inclusive, the
// first listed range winning.
int FacingCodeOfDegrees(double degrees);

// The angle of the vector (self - target) and the facing code toward the target.
struct Direction {
  double radians = 0, degrees = 0;
  int code = 0;
};
Direction DirectionOf(double dx, double dy);

// Probes from the heroine's screen point + (14, 14) toward the pointer in
// `step`-pixel steps, up to 60 probes. Returns false (blocked) when a probe
// falls in the box of a prop that counts as an obstacle: every prop of kind
// above 0 except `seeThroughKind`, the box reaching `height` pixels below the
// prop's y. Returns true (clear) when a probe reaches the pointer first or
// when 60 probes find nothing.
bool LineOfSight(const Game& game, double step, double height, int seeThroughKind);

// The grid cell of a map coordinate, for the indexes that find what lies near
// a point; stray coordinates (far off or not a number) fall in the outermost
// cells.
inline int GridCell(double v, double cellSize) {
  constexpr double kFar = 1e6;  // keeps the cell inside the int range
  if (!(v >= -kFar)) v = -kFar;
  if (!(v <= kFar)) v = kFar;
  // Rounded down, as floor would, without a library call on every lookup.
  const double q = v / cellSize;
  const int t = int(q);
  return q < t ? t - 1 : t;
}
// The bucket of a grid cell, out of `buckets`.
inline int GridBucket(int cx, int cy, int buckets) {
  const unsigned h = unsigned(cx) * 73856093u ^ unsigned(cy) * 19349663u;
  return int(h % unsigned(buckets));
}

// The buckets of the cells cx0..cx1 by cy0..cy1, each once, so that nothing
// filed in a bucket two cells share is found twice; at most N of them.
template <std::size_t N>
int DistinctGridBuckets(int cx0, int cx1, int cy0, int cy1, int buckets,
                        std::array<int, N>& out) {
  int count = 0;
  for (int cx = cx0; cx <= cx1; ++cx)
    for (int cy = cy0; cy <= cy1; ++cy) {
      const int b = GridBucket(cx, cy, buckets);
      bool seen = false;
      for (int i = 0; i < count; ++i) seen |= out[i] == b;
      if (!seen && count < int(N)) out[count++] = b;
    }
  return count;
}

}  // namespace gh
