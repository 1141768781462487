/*
 * Turns a vector into an angle and one of eight facing codes by scanning a table, and walks a line
 * of probes from the heroine to the pointer to find a blocking prop. Neither keeps state between
 * calls.
 */
#include "battle/geometry.h"

#include <cmath>
#include <numbers>

#include "app/game.h"

namespace gh {

namespace {

constexpr double kPi = std::numbers::pi;

struct Sector {
  double from, to;
  int code;
};

// Tested in this order; the first range that holds the angle wins.
constexpr Sector kSectors[] = {
    {0, 22.5, 2},        {22.5, 67.5, 3},     {67.5, 110.5, 4},   {110.5, 155.5, 5},
    {155.5, 180, 6},     {-22.5, 0, 2},       {-67.5, -22.5, 1},  {-110.5, -67.5, 0},
    {-155.5, -110.5, 7}, {-180, -155.5, 6},
};

}  // namespace

int FacingCodeOfDegrees(double degrees) {
  // Neighbouring ranges share their edge, so the order decides: 67.5 gives 3, not 4, and -22.5
  // gives 2, not 1.
  for (const Sector& s : kSectors) {
    if (s.from <= degrees && degrees <= s.to) return s.code;
  }
  return 2;  // only a NaN gets here
}

Direction DirectionOf(double dx, double dy) {
  Direction d;
  // A zero vector gives angle 0 and so code 2, the same as a target straight to the left (dx 10,
  // dy 0).
  d.radians = std::atan2(dy, dx);
  d.degrees = d.radians * 180 / kPi;
  d.code = FacingCodeOfDegrees(d.degrees);
  return d;
}

bool LineOfSight(const Game& game, double step, double height, int seeThroughKind) {
  const World& w = game.world;
  const Actor& heroine = w.actors[0];
  const double sx = heroine.Lx - w.cameraX + 14;
  const double sy = heroine.Ly - w.cameraY + 14;
  const double mx = w.mouseX + 6;
  const double my = w.mouseY + 4;
  const double a = std::atan2(my - sy, mx - sx);
  const double ca = std::cos(a), sa = std::sin(a);
  for (int i = 0; i < 60; ++i) {
    const double px = sx + step * i * ca;
    const double py = sy + step * i * sa;
    for (int k = 0; k < w.mm; ++k) {
      const Prop& prop = w.props[k];
      if (prop.kind <= 0 || prop.kind == seeThroughKind) continue;
      if (prop.x - 2 - w.cameraX <= px && px <= prop.x + 32 - w.cameraX &&
          prop.y + 1 - w.cameraY <= py && py <= prop.y + height - w.cameraY) {
        return false;
      }
    }
    // The box around the pointer is 12 pixels wide with its edges excluded, so a step of 12 or
    // more can carry the probes over it and on to props behind.
    if (mx - 6 < px && px < mx + 6 && my - 6 < py && py < my + 6) return true;
  }
  return true;
}

}  // namespace gh
