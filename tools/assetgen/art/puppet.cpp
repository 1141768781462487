/*
 * Draws a posed figure by testing each round part, pixel by pixel, against a depth buffer. Points
 * in the world frame pass through ToCamera, which tilts and scales them, and Plot decides whether
 * the new surface is nearer than the one already there before shading it from its normal. Colour,
 * depth and part number are kept in three buffers indexed alike, and Finish compares them to find
 * where one part overlaps another. Parts are therefore drawn first, single marks next, and Finish
 * comes last.
 */
#include "art/puppet.h"

#include <cmath>
#include <limits>

namespace assetgen::art {

namespace {

constexpr double kCos = 0.8660254;  // the camera looks down at 30 degrees
constexpr double kSin = 0.5;
constexpr double kNoDepth = -1e9;

// Light from the top left and a little from the front.
const V3 kLight = Normalize({-0.6, 0.45, 0.66});

}  // namespace

// A zero vector has no direction, so it becomes (0, 0, 1) instead of dividing by zero.
V3 Normalize(V3 v) {
  const double n = std::sqrt(Dot(v, v));
  return n > 0 ? v * (1.0 / n) : V3{0, 0, 1};
}

// Spaces the thresholds evenly from -0.25 to 0.6 and takes the last one passed. With five tones
// they are about -0.25, 0.03, 0.32 and 0.6, so a light of 0.2 gives tone 2. Two tones are handled
// apart because n - 2 would be a zero divisor.
int ToneFor(R ramp, double light) {
  const int n = RampSize(ramp);
  if (n <= 1) return 0;
  if (n == 2) return light > 0.3 ? 1 : 0;
  const double lo = -0.25, hi = 0.6;
  int level = 0;
  for (int k = 1; k < n; ++k) {
    const double b = lo + (hi - lo) * double(k - 1) / double(n - 2);
    if (light > b) level = k;
  }
  return level;
}

// Each facing step is an eighth of a turn: code 2 gives a yaw of -pi/2, so forward becomes (-1, 0,
// 0), the left of the screen.
Puppet::Puppet(int w, int h, double ox, double oy, int facing) : w_(w), h_(h), ox_(ox), oy_(oy) {
  Init(-facing * M_PI / 4.0);
}

Puppet::Puppet(int w, int h, double ox, double oy, double yaw, double scale)
    : w_(w), h_(h), ox_(ox), oy_(oy), scale_(scale) {
  Init(yaw);
}

void Puppet::Init(double yaw) {
  fwd_ = {std::sin(yaw), 0, std::cos(yaw)};
  // Clean up the rounding of the eight compass directions.
  if (std::fabs(fwd_.x) < 1e-9) fwd_.x = 0;
  if (std::fabs(fwd_.z) < 1e-9) fwd_.z = 0;
  // A figure facing the viewer has its right side at the left of the screen: forward (0, 0, 1)
  // gives right (-1, 0, 0).
  right_ = {-fwd_.z, 0, fwd_.x};
  img_ = IndexedImage(w_, h_);
  depth_.assign(std::size_t(w_) * h_, kNoDepth);
  partOf_.assign(std::size_t(w_) * h_, 0);
}

V3 Puppet::At(double right, double up, double fwd) const {
  return right_ * right + V3{0, up, 0} + fwd_ * fwd;
}

V3 Puppet::Dir(double right, double up, double fwd) const { return At(right, up, fwd); }

// At scale 1, a ground point 10 units nearer the viewer lands 5 pixels lower and gains 8.66 of
// depth.
V3 Puppet::ToCamera(V3 p) const {
  return V3{p.x, p.y * kCos - p.z * kSin, p.y * kSin + p.z * kCos} * scale_;
}

// Undoes the tilt of ToCamera with the transposed rotation. Scale is left out, so a unit normal
// keeps its length.
V3 Puppet::CamToWorldDir(V3 n) const {
  return {n.x, n.y * kCos + n.z * kSin, -n.y * kSin + n.z * kCos};
}

Pt Puppet::Project(V3 p) const {
  const V3 c = ToCamera(p);
  return {ox_ + c.x, oy_ - c.y};
}

double Puppet::Depth(V3 p) const { return ToCamera(p).z; }

bool Puppet::Visible(V3 p, double slack) const {
  const Pt s = Project(p);
  const int x = int(std::floor(s.x)), y = int(std::floor(s.y));
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
  // An undrawn pixel holds kNoDepth, so a point over empty picture counts as visible.
  return Depth(p) + slack >= depth_[std::size_t(y) * w_ + x];
}

void Puppet::Mark(V3 p, std::uint8_t c, int dx, int dy) {
  const Pt s = Project(p);
  Pixel(int(std::floor(s.x)) + dx, int(std::floor(s.y)) + dy, c);
}

// Writes colour only and leaves depth and part number as they were, so a part drawn afterwards can
// still cover the pixel.
void Puppet::Pixel(int x, int y, std::uint8_t c) { img_.set(x, y, c); }

void Puppet::Plot(int x, int y, double depth, const Mat& m, V3 camNormal, double u, double angle) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const std::size_t i = std::size_t(y) * w_ + x;
  // On equal depth the surface drawn first stays.
  if (depth <= depth_[i]) return;
  const V3 wn = CamToWorldDir(camNormal);
  Surface s;
  s.camera = camNormal;
  s.local = {Dot(wn, right_), wn.y, Dot(wn, fwd_)};
  s.light = Dot(camNormal, kLight);
  s.u = u;
  s.angle = angle;
  R ramp = m.ramp;
  int bias = m.bias;
  // The paint runs before the tone is chosen, so a ramp it swaps in is shaded by its own number of
  // tones. When it returns false nothing has been written yet, and what lies behind shows through.
  if (m.paint && !m.paint(s, ramp, bias)) return;
  img_.pixels[i] = C(ramp, ToneFor(ramp, s.light) + bias);
  depth_[i] = depth;
  partOf_[i] = part_;
}

void Puppet::Ball(V3 centre, double r, const Mat& m, double squash) {
  const V3 c = ToCamera(centre);
  const double rx = r * scale_, ry = r * squash * scale_, rz = r * scale_;
  const double sx = ox_ + c.x, sy = oy_ - c.y;
  const int x0 = int(std::floor(sx - rx)), x1 = int(std::ceil(sx + rx));
  const int y0 = int(std::floor(sy - ry)), y1 = int(std::ceil(sy + ry));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double u = (x + 0.5 - sx) / rx, v = (sy - (y + 0.5)) / ry;
      const double q = u * u + v * v;
      if (q > 1.0) continue;
      const double w = std::sqrt(1.0 - q);
      // The normal is the gradient of the ellipsoid, hence the division by each radius. At u =
      // 0.6, v = 0 the height w is 0.8, so the depth is the centre's plus 0.8 of rz.
      Plot(x, y, c.z + rz * w, m, Normalize({u / rx, v / ry, w / rz}), 0.5, 0);
    }
  }
}

void Puppet::Tube(V3 a, V3 b, double ra, double rb, const Mat& m) {
  const V3 A = ToCamera(a), B = ToCamera(b);
  ra *= scale_;
  rb *= scale_;
  const double rmax = std::max(ra, rb);
  const int x0 = int(std::floor(ox_ + std::min(A.x, B.x) - rmax));
  const int x1 = int(std::ceil(ox_ + std::max(A.x, B.x) + rmax));
  const int y0 = int(std::floor(oy_ - std::max(A.y, B.y) - rmax));
  const int y1 = int(std::ceil(oy_ - std::min(A.y, B.y) + rmax));
  const double ex = B.x - A.x, ey = B.y - A.y, len2 = ex * ex + ey * ey;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double X = x + 0.5 - ox_, Y = oy_ - (y + 0.5);
      // Finds the nearest point of the axis on screen; clamping it rounds off both ends. A tube
      // seen end-on has almost no length there, so t stays 0 rather than dividing by nearly
      // nothing.
      double t = len2 > 1e-9 ? ((X - A.x) * ex + (Y - A.y) * ey) / len2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      const V3 c = Lerp(A, B, t);
      const double r = ra + (rb - ra) * t;
      const double dx = X - c.x, dy = Y - c.y, d2 = dx * dx + dy * dy;
      if (d2 > r * r) continue;
      const double w = std::sqrt(r * r - d2);
      Plot(x, y, c.z + w, m, Normalize({dx, dy, w}), t, 0);
    }
  }
}

void Puppet::Skirt(V3 base, double h, double r0, double r1, V3 hem, const Mat& m, double flutter,
                   double phase) {
  // Samples lie about 0.3 of a pixel apart at any scale, close enough to leave no gaps between
  // rings.
  const double step = 0.3 / scale_;
  const int rings = std::max(2, int(h / step) + 1);
  const double tilt = (r0 - r1) / std::max(h, 1e-6);
  for (int k = 0; k < rings; ++k) {
    const double s = double(k) / double(rings - 1);  // 0 at the hem
    // The pull of the hem falls off with the square of the height: halfway up, a quarter of it
    // remains.
    const double carry = (1.0 - s) * (1.0 - s);
    const V3 centre = base + V3{0, h * s, 0} + hem * carry;
    const double rr = r0 + (r1 - r0) * s;
    const int around = std::max(12, int(2 * M_PI * (rr + flutter) / step));
    for (int j = 0; j < around; ++j) {
      const double th = 2 * M_PI * j / around;  // from forward, toward the right
      const double local = rr * (1.0 + flutter * std::sin(3 * th + phase) * (1.0 - s));
      const V3 radial = fwd_ * std::cos(th) + right_ * std::sin(th);
      const V3 p = centre + radial * local;
      const V3 n = ToCamera(Normalize(radial + V3{0, tilt, 0}));
      const V3 cp = ToCamera(p);
      const int x = int(std::floor(ox_ + cp.x)), y = int(std::floor(oy_ - cp.y));
      double angle = th;
      if (angle > M_PI) angle -= 2 * M_PI;
      Plot(x, y, cp.z, m, n, 1.0 - s, angle);
    }
  }
}

IndexedImage Puppet::Finish(std::uint8_t ink, bool contours) const {
  IndexedImage out = img_;
  if (contours) {
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        const std::size_t i = std::size_t(y) * w_ + x;
        if (img_.pixels[i] == 0 || partOf_[i] == 0) continue;
        bool behind = false;
        const int nx[4] = {x - 1, x + 1, x, x};
        const int ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4 && !behind; ++k) {
          if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w_ || ny[k] >= h_) continue;
          const std::size_t j = std::size_t(ny[k]) * w_ + nx[k];
          if (img_.pixels[j] == 0 || partOf_[j] == 0 || partOf_[j] == partOf_[i]) continue;
          // The line goes on the farther part, so the nearer one keeps its full shape. A depth gap
          // of 2 or less draws nothing, which leaves joints between touching parts unbroken.
          if (depth_[j] > depth_[i] + 2.0) behind = true;
        }
        if (behind) {
          // The contour takes the darkest tone of the pixel's own ramp, or ink where the pixel
          // already has that tone and the line would vanish.
          const std::uint8_t d = Dark(RampOf(img_.pixels[i]));
          out.pixels[i] = d == img_.pixels[i] ? ink : d;
        }
      }
    }
  }
  Outline(out, ink);
  return out;
}

}  // namespace assetgen::art
