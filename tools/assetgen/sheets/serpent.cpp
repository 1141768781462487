// The serpent: a coiled, venomous, sickly green viper with a pale belly and
// dark blotches down its back. Its body is a chain of round sections along a
// path posed per frame; the head is a wedge with yellow eyes.
#include <cmath>
#include <vector>

#include "art/palette.h"
#include "art/puppet.h"
#include "art/raster.h"
#include "sheets/earth.h"
#include "sheets/sheets.h"

namespace assetgen::sheets {

namespace {

using namespace art;

constexpr int kCell = 40;
// The coil rests on the bottom row, two pixels left of the cell's centre;
// four pixels stay free on the right for the mirrored rows.
constexpr double kGroundX = 18.0, kGroundY = 39.4;
// Paths are written small; the drawing scales them up.
constexpr double kScale = 1.3;

struct Node {
  double right, up, fwd, radius;
};

enum class Mouth { Shut, Open, Gaping };

struct Pose {
  std::vector<Node> body;  // tail first; the last node is where the head sits
  V3 headDir{0, 0, 1};     // in the figure's frame (right, up, forward)
  Mouth mouth = Mouth::Shut;
  int tongue = 0;          // 0 in, 1 out, 2 out and forked
  bool dead = false;
};

Node CatmullRom(const Node& a, const Node& b, const Node& c, const Node& d, double t) {
  auto f = [t](double p0, double p1, double p2, double p3) {
    const double t2 = t * t, t3 = t2 * t;
    return 0.5 * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                  (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
  };
  return {f(a.right, b.right, c.right, d.right), f(a.up, b.up, c.up, d.up),
          f(a.fwd, b.fwd, c.fwd, d.fwd), f(a.radius, b.radius, c.radius, d.radius)};
}

// The scales: green above, a pale belly below, dark blotches every so often.
// A fallen serpent lies on its back, the belly up.
Mat Scales(double s, bool dead) {
  return Mat{R::Serpent, 0, [s, dead](const Surface& surf, R& r, int& b) {
               if (dead ? surf.local.y > 0.2 : surf.local.y < -0.35) {
                 r = R::Belly;
                 b = 0;
                 return true;
               }
               // Blotches: dark diamonds on the back, lighter scales between.
               const double band = std::fmod(s * 11.0, 1.0);
               const double across = std::fabs(surf.local.x);
               if (std::fabs(band - 0.5) * 2.2 + across < 0.75 && surf.local.y > -0.1) b = -2;
               else if (band < 0.12 && surf.local.y > 0.3) b = 1;
               return true;
             }};
}

IndexedImage DrawSerpent(int facing, const Pose& p, double yawOverride = 99,
                         double groundY = kGroundY) {
  Puppet f = yawOverride < 50 ? Puppet(kCell, kCell, kGroundX, groundY, yawOverride)
                              : Puppet(kCell, kCell, kGroundX, groundY, facing);
  // The body, sampled finely along the path.
  const auto& n = p.body;
  const int segs = int(n.size()) - 1;
  for (int i = 0; i < segs; ++i) {
    const Node& a = n[std::max(0, i - 1)];
    const Node& b = n[i];
    const Node& c = n[i + 1];
    const Node& d = n[std::min(segs, i + 2)];
    const int steps = 8;
    for (int k = 0; k < steps; ++k) {
      const double t = double(k) / steps;
      const Node q = CatmullRom(a, b, c, d, t);
      const double s = (i + t) / segs;
      // Every section is its own part, so that where the coils cross a line
      // is drawn between them.
      f.Part();
      f.Ball(f.At(q.right * kScale, q.up * kScale, q.fwd * kScale), q.radius * kScale,
             Scales(s, p.dead), 0.92);
    }
  }
  // The head: a flat wedge, its snout toward headDir.
  const V3 base = f.At(n.back().right * kScale, n.back().up * kScale, n.back().fwd * kScale);
  const V3 dir = Normalize(f.Dir(p.headDir.x, p.headDir.y, p.headDir.z));
  const V3 side = Normalize(V3{-dir.z, 0, dir.x});  // to the serpent's right
  const V3 upAxis = Normalize(Cross(side, dir));
  const double open = p.mouth == Mouth::Gaping ? 0.75 : p.mouth == Mouth::Open ? 0.4 : 0.0;
  const V3 upperDir = Normalize(dir + upAxis * open * 0.6);
  const V3 lowerDir = Normalize(dir - upAxis * open);
  const Mat head{R::Serpent, 0, [](const Surface& s, R& r, int& b) {
                   if (s.local.y < -0.45) r = R::Belly;
                   else if (s.local.y > 0.6) b = 1;
                   return true;
                 }};
  f.Part();
  const double k = kScale;
  const V3 cranium = base + dir * (1.2 * k) + upAxis * (0.4 * k);
  if (open > 0) {
    // The pink mouth and the lower jaw.
    f.Ball(cranium + lowerDir * (2.4 * k) - upAxis * (0.6 * k), 1.5 * k, Plain(R::Tongue, 0), 0.7);
    f.Ball(cranium + lowerDir * (1.6 * k) - upAxis * (0.8 * k), 1.8 * k, head, 0.6);
    f.Ball(cranium + lowerDir * (3.4 * k) - upAxis * (0.9 * k), 1.2 * k, head, 0.6);
  }
  f.Ball(cranium, 2.5 * k, head, 0.78);
  f.Ball(cranium + upperDir * (2.4 * k), 1.9 * k, head, 0.72);
  f.Ball(cranium + upperDir * (3.8 * k), 1.3 * k, head, 0.7);
  // Eyes: a yellow bead above each jaw.
  IndexedImage out;
  {
    std::vector<V3> eyes;
    for (int sgn = -1; sgn <= 1; sgn += 2)
      eyes.push_back(cranium + upperDir * (1.3 * k) + side * (1.7 * k * sgn) + upAxis * (0.95 * k));
    std::vector<std::pair<V3, bool>> seen;
    for (const V3& e : eyes) seen.push_back({e, f.Visible(e, 1.2)});
    // Fangs and tongue.
    const V3 snout = cranium + upperDir * (4.9 * k);
    std::vector<V3> fangs;
    if (open > 0.5) {
      fangs.push_back(cranium + upperDir * (3.6 * k) - upAxis * (1.3 * k) + side * (0.7 * k));
      fangs.push_back(cranium + upperDir * (3.6 * k) - upAxis * (1.3 * k) - side * (0.7 * k));
    }
    out = f.Finish(C(R::Ink, 0));
    for (const auto& [e, vis] : seen) {
      if (!vis || p.dead) continue;  // a fallen serpent's eyes are shut
      const Pt s = f.Project(e);
      out.set(int(std::floor(s.x)), int(std::floor(s.y)), C(R::Gold, 3));
    }
    for (const V3& fg : fangs) {
      const Pt s = f.Project(fg);
      out.set(int(std::floor(s.x)), int(std::floor(s.y)), C(R::White, 0));
    }
    if (p.tongue > 0) {
      const Pt a = f.Project(snout - upAxis * 0.6);
      const Pt b = f.Project(snout + dir * (p.tongue == 2 ? 3.2 : 2.0) - upAxis * 0.8);
      auto put = [&](int x, int y) {
        if (out.inside(x, y) && out.at(x, y) == 0) out.at(x, y) = C(R::Red, 2);
      };
      const int steps = 6;
      for (int k = 0; k <= steps; ++k) {
        put(int(std::floor(a.x + (b.x - a.x) * k / steps)), int(std::floor(a.y + (b.y - a.y) * k / steps)));
      }
      if (p.tongue == 2) {
        // The fork: two pixels spreading sideways from the tip.
        const Pt sl = f.Project(snout + dir * 3.9 + side * 0.9 - upAxis * 0.8);
        const Pt sr = f.Project(snout + dir * 3.9 - side * 0.9 - upAxis * 0.8);
        put(int(std::floor(sl.x)), int(std::floor(sl.y)));
        put(int(std::floor(sr.x)), int(std::floor(sr.y)));
      }
    }
  }
  return out;
}

// ---- body paths ----

// A resting coil: a spiral on the ground climbing into a raised neck.
std::vector<Node> Coil(double tightness, double neckSway, double headUp, double headFwd) {
  std::vector<Node> n;
  const int spiral = 16;
  const double turns = 1.35 + tightness * 0.15;
  for (int k = 0; k <= spiral; ++k) {
    const double t = double(k) / spiral;
    const double phi = M_PI / 2 - turns * 2 * M_PI * (1.0 - t);  // ends on its right
    const double rr = (6.6 - tightness) * (1.0 - t) + (2.8 - tightness * 0.4) * t;
    const double h = 1.5 + 3.4 * t * t;
    const double body = 0.6 + 1.6 * std::min(1.0, t * 2.2);
    n.push_back({rr * std::sin(phi), h, -0.5 + rr * std::cos(phi), body});
  }
  const double sw = neckSway;
  // The neck rises in an S that bends to the side as well, so that it reads
  // from the front and the back too.
  n.push_back({3.4 + sw * 0.3, 7.2, -1.0, 2.0});
  n.push_back({0.6 + sw * 0.8, 10.2, -1.2 + headFwd * 0.3, 1.8});
  n.push_back({-1.0 + sw * 1.0, 12.0 + headUp * 0.6, 0.8 + headFwd * 0.7, 1.7});
  n.push_back({sw * 0.9, 12.6 + headUp, 3.0 + headFwd, 1.6});
  return n;
}

// Slithering: the body lies in a travelling wave behind the raised head.
std::vector<Node> Wave(double phase) {
  std::vector<Node> n;
  const int count = 11;
  for (int k = count; k >= 0; --k) {
    const double x = -1.6 * k;
    const double amp = 3.4 * std::min(1.0, k / 3.0);
    const double body = 0.6 + 1.6 * std::min(1.0, (count - k) / 5.0);
    n.push_back({amp * std::sin(k * 0.75 - phase), 0.3 + body, x + 1.0, body});
  }
  n.push_back({0.3 * std::sin(phase), 4.2, 2.6, 2.0});
  n.push_back({0.2 * std::sin(phase), 6.6, 4.0, 1.8});
  n.push_back({0.0, 8.0, 5.4, 1.6});
  return n;
}

Pose StandingPose(int f) {
  const double t = 2 * M_PI * f / 6.0;
  Pose p;
  p.body = Coil(0, 0.9 * std::sin(t), 0.4 * std::cos(t), 0.0);
  p.headDir = {0.1 * std::sin(t), -0.15, 1};
  p.tongue = f == 2 ? 1 : f == 3 ? 2 : 0;
  return p;
}

Pose WalkingPose(int f) {
  Pose p;
  p.body = Wave(2 * M_PI * f / 6.0);
  p.headDir = {0, -0.2, 1};
  p.tongue = f == 4 ? 2 : 0;
  return p;
}

// The strike: drawn back, coiled tight, the lunge (the frame the blow lands
// on), and the slow return.
Pose StrikePose(int f) {
  Pose p;
  switch (f) {
    case 0:
      p.body = Coil(0.6, 0, 1.0, -2.0);
      p.headDir = {0, 0.1, 1};
      p.mouth = Mouth::Open;
      break;
    case 1:
      p.body = Coil(1.0, 0, 1.4, -3.2);
      p.headDir = {0, 0.25, 1};
      p.mouth = Mouth::Gaping;
      break;
    case 2: {
      p.body = Coil(0.3, 0, -5.0, 6.4);
      p.body.insert(p.body.end() - 1, Node{0, 9.6, 4.8, 1.8});
      p.headDir = {0, -0.35, 1};
      p.mouth = Mouth::Gaping;
      break;
    }
    default:
      p.body = Coil(0.2, 0, -3.0, 4.5);
      p.headDir = {0, -0.3, 1};
      p.mouth = Mouth::Shut;
      break;
  }
  return p;
}

// Dying: thrown back; then fallen, stretched out slack in one loose curve on
// its back, the head lolled onto its side, mouth open and tongue hanging. It
// must read as dead at a glance, nothing like the crawl's travelling wave.
Pose DyingPose(int f) {
  Pose p;
  if (f == 0) {
    p.body = Coil(0.0, 2.5, 1.5, -3.5);
    p.headDir = {0.5, 0.8, 0.3};
    p.mouth = Mouth::Gaping;
  } else {
    p.body.clear();
    const int count = 12;
    for (int k = count; k >= 0; --k) {
      const double t = double(k) / count;
      const double r = 0.6 + 1.3 * std::min(1.0, (count - k) / 4.0);
      p.body.push_back({4.0 * std::sin(M_PI * t) - 1.5 * t, r, -1.35 * k + 7, r});
    }
    p.body.push_back({1.4, 1.4, 8.6, 1.5});
    p.headDir = {0.9, -0.6, 0.4};
    p.mouth = Mouth::Open;
    p.tongue = 1;
    p.dead = true;
  }
  return p;
}

// ---- emerging from the ground ----

}  // namespace

void DrawSerpentSheet(IndexedImage& sheet) {
  const int drawn[5] = {0, 4, 5, 6, 7};
  for (int d : drawn) {
    for (int f = 0; f < 6; ++f) {
      Blit(sheet, DrawSerpent(d, StandingPose(f)), 40 * f, 40 * d);
      Blit(sheet, DrawSerpent(d, WalkingPose(f)), 40 * f, 320 + 40 * d);
    }
    for (int f = 0; f < 4; ++f) Blit(sheet, DrawSerpent(d, StrikePose(f)), 240 + 40 * f, 40 * d);
  }
  // Left-facing rows: mirrored, then moved 4 px left so the coil stays on the
  // same ground point.
  const int pairs[3][2] = {{1, 7}, {2, 6}, {3, 5}};
  for (const auto& m : pairs) {
    for (int x = 0; x < 400; x += 40) {
      MirrorCell(sheet, x, 40 * m[1], 40, 40, x, 40 * m[0], -4);
      if (x < 240) MirrorCell(sheet, x, 320 + 40 * m[1], 40, 40, x, 320 + 40 * m[0], -4);
    }
  }
  // Dying, seen from a three-quarter angle.
  Blit(sheet, DrawSerpent(7, DyingPose(0)), 400, 0);
  // Fallen, lying along the ground: drawn a little higher in the cell, so
  // the side of it nearer the viewer is not cut off.
  Blit(sheet, Drained(DrawSerpent(7, DyingPose(1), 1.7, kGroundY - 3.5)), 440, 0);
  // Emerging.
  for (int f = 0; f < 5; ++f) Blit(sheet, Mound(kCell, kCell, f, kGroundX, kGroundY - 2.5, 12.0), 400 + 40 * f, 40);
  // The briefing icon: the serpent reared, tongue out.
  Blit(sheet, DrawSerpent(7, StandingPose(3)), 400, 80);
}

}  // namespace assetgen::sheets
