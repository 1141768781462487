// Figures built from round parts and posed in three dimensions, then drawn as
// pixel art: the heroine, the serpents and the brute each come from one
// description that is turned to any of the eight facings and posed per frame.
//
// World axes: x to the right of the screen, y up, z toward the viewer (down
// the screen on the ground). The camera looks down on the ground at 30
// degrees. A figure's own frame is (right, up, forward); its facing code
// (0 down, 2 left, 4 up, 6 right, odd codes between) turns that frame.
#pragma once

#include <functional>
#include <vector>

#include "art/palette.h"
#include "art/raster.h"

namespace assetgen::art {

struct V3 {
  double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Normalize(V3 v);
inline V3 Lerp(V3 a, V3 b, double t) { return a + (b - a) * t; }

// What a material sees of a surface point.
struct Surface {
  V3 local;      // normal in the figure's frame: x right, y up, z forward
  V3 camera;     // normal in the camera's frame: x right, y up, z toward the viewer
  double light;  // how much the point faces the light (top left, front), -1..1
  double u;      // along the part: 0 at its first end, 1 at its last (tubes, skirts)
  double angle;  // around a skirt, radians from the figure's forward direction
};

// A material: a ramp, a tone bias, and an optional paint that may change both
// or leave a hole (return false).
struct Mat {
  R ramp = R::Stone;
  int bias = 0;
  std::function<bool(const Surface&, R&, int&)> paint;
};

inline Mat Plain(R ramp, int bias = 0) { return Mat{ramp, bias, nullptr}; }
inline V3 Cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

class Puppet {
 public:
  // A w x h picture whose ground point (the figure's feet) is at (ox, oy).
  Puppet(int w, int h, double ox, double oy, int facing);
  // A figure turned by any angle: yaw 0 faces the viewer, pi/2 faces right.
  // `scale` draws it larger (for illustrations).
  Puppet(int w, int h, double ox, double oy, double yaw, double scale = 1.0);

  // Figure frame to world.
  V3 At(double right, double up, double fwd) const;
  V3 Dir(double right, double up, double fwd) const;
  V3 Forward() const { return fwd_; }
  V3 Right() const { return right_; }

  // Starts a new part: outlines are drawn where one part passes in front of
  // another, never inside a part.
  void Part() { ++part_; }

  // An ellipsoid: radius r across, r * squash up and down the screen.
  void Ball(V3 centre, double r, const Mat& m, double squash = 1.0);
  // A rounded tube whose radius goes from ra to rb.
  void Tube(V3 a, V3 b, double ra, double rb, const Mat& m);
  // A skirt, cloak or coil of cloth: the surface of a cone around a vertical
  // axis from `base` (height 0, radius r0) to height h (radius r1). Its hem
  // is carried by `hem` (most at the bottom), and it may flutter.
  void Skirt(V3 base, double h, double r0, double r1, V3 hem, const Mat& m, double flutter = 0,
             double phase = 0);

  // Screen point of a world point.
  Pt Project(V3 p) const;
  // Depth of a world point toward the viewer.
  double Depth(V3 p) const;
  // Whether a world point on a surface lies in front of what is drawn there.
  bool Visible(V3 p, double slack = 1.5) const;
  // Sets one pixel at a world point, in front of everything.
  void Mark(V3 p, std::uint8_t c, int dx = 0, int dy = 0);
  // Sets a pixel of the picture directly (in front of everything).
  void Pixel(int x, int y, std::uint8_t c);

  // Finishes the figure: lines where parts overlap, then the outline.
  IndexedImage Finish(std::uint8_t ink, bool contours = true) const;
  const IndexedImage& image() const { return img_; }
  IndexedImage& image() { return img_; }

 private:
  void Init(double yaw);
  V3 ToCamera(V3 p) const;
  V3 CamToWorldDir(V3 n) const;
  void Plot(int x, int y, double depth, const Mat& m, V3 camNormal, double u, double angle);

  int w_, h_;
  double ox_, oy_;
  double scale_ = 1.0;
  V3 right_, fwd_;
  int part_ = 1;
  IndexedImage img_;
  std::vector<double> depth_;
  std::vector<int> partOf_;
};

// Tone of a ramp for a surface's light, before any bias.
int ToneFor(R ramp, double light);

}  // namespace assetgen::art
