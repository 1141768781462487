// The brute: a bloated, toad-like monster with an ochre hide, a warty bruise-
// purple back, bulging yellow eyes and a long sticky tongue. One posable body
// gives the standing, walking, swinging, grabbing and dying frames in every
// facing; the tongue pieces and the wrap around a caught heroine are drawn
// here too.
#include <cmath>

#include "art/palette.h"
#include "art/puppet.h"
#include "art/raster.h"
#include "sheets/earth.h"
#include "sheets/sheets.h"

namespace assetgen::sheets {

namespace {

using namespace art;

constexpr int kCell = 56;
// Feet on the ground at (29, 50); the dying frames sit 10 px higher.
constexpr double kGroundX = 29.0, kGroundY = 49.6;
constexpr double kK = 1.3;  // the body is written small and drawn larger

struct Pose {
  double bob = 0;      // the body rises
  double rock = 0;     // sideways waddle
  double lean = 0;     // the body leans forward (+) or rears back (-)
  double pouch = 0;    // the throat swells, 0..1
  double stepL = 0, stepR = 0;  // feet forward
  double liftL = 0, liftR = 0;
  double armL = 0, armR = 0;    // arms: 0 down, 1 raised high, -1 slammed forward
  double jaw = 0;      // mouth open, 0..1
  bool tongueOut = false;
  bool dead = false;
  double flat = 0;     // squashed flat (the corpse)
};

// The hide: ochre with a paler belly, a warty bruise-purple back.
Mat Hide(bool dead) {
  return Mat{R::Brute, -1, [dead](const Surface& s, R& r, int& b) {
               const double back = s.local.y * 0.8 - s.local.z * 0.6;
               // Warts: bumps scattered over the hide, bigger on the back.
               const std::uint32_t h = Hash(int(std::floor(s.local.x * 4.5 + 20)),
                                            int(std::floor((s.local.z + s.local.y) * 4.5 + 20)), 5);
               if (back > 0.22 + ((h >> 4) & 1) * 0.08) {
                 r = R::Bruise;
                 b = 0;
                 if ((h & 3) == 0) b = 2;
                 else if ((h & 7) == 1) b = -1;
               } else if (s.local.z > 0.35 && s.local.y < 0.05) {
                 b = 0;  // belly
               } else if ((h & 15) == 2) {
                 b = -2;
               }
               if (dead) b -= 1;
               return true;
             }};
}

IndexedImage DrawBrute(int facing, const Pose& p, double groundY = kGroundY) {
  Puppet f(kCell, kCell, kGroundX, groundY, facing);
  const double k = kK;
  auto at = [&](double r, double u, double fw) { return f.At(r * k, u * k, fw * k); };
  const double squash = 1.0 - p.flat;
  const double up = p.bob;
  const double rk = p.rock;
  const Mat hide = Hide(p.dead);
  const Mat skin{R::Brute, 0, nullptr};

  // Hind legs: fat thighs and flat feet.
  for (int side = -1; side <= 1; side += 2) {
    const double step = side < 0 ? p.stepL : p.stepR;
    const double lift = side < 0 ? p.liftL : p.liftR;
    f.Part();
    f.Ball(at(side * 9.0 + rk * 0.3, 6.0 * squash + up * 0.5, -4.5 + step * 0.4), 5.0 * k, hide, 0.9);
    f.Part();
    f.Ball(at(side * 9.5, 1.2 + lift, -1.5 + step), 3.2 * k, skin, 0.5);
  }
  // The body.
  f.Part();
  f.Ball(at(rk, (10.5 + up) * squash, -1.0 + p.lean * 0.5), 12.0 * k, hide, 0.78 * squash);
  // Throat pouch under the jaw.
  if (!p.dead) {
    f.Part();
    f.Ball(at(rk * 0.8, (8.5 + up) * squash, 7.2 + p.lean), (3.6 + 1.6 * p.pouch) * k,
           Mat{R::Brute, 2, [](const Surface& s, R&, int& b) {
                 if (s.local.y < -0.3) b = 1;
                 return true;
               }},
           0.8);
  }
  // Head: the top of the body pushed forward, with a wide mouth.
  const V3 head = at(rk * 1.2, (15.0 + up) * squash - p.lean * 0.8, 5.0 + p.lean * 1.2);
  const double jaw = p.jaw;
  f.Part();
  if (jaw > 0) {
    // Open: the dark red mouth, the lower jaw dropped below it.
    f.Ball(head + f.Dir(0, -2.6 * k - jaw * 1.5, 3.2 * k), 4.2 * k, Plain(R::Tongue, -1), 0.6);
    f.Ball(head + f.Dir(0, -4.2 * k - jaw * 2.5, 1.6 * k), 6.8 * k, hide, 0.45);
    if (p.tongueOut) {
      f.Part();
      f.Tube(head + f.Dir(0, -3.0 * k - jaw * 1.5, 3.0 * k), head + f.Dir(0, -4.0 * k, 11.5 * k),
             2.0 * k, 1.8 * k, Plain(R::Tongue, 1));
    }
    f.Part();
  }
  f.Ball(head, 7.6 * k,
         Mat{R::Brute, 0, [jaw](const Surface& s, R& r, int& b) {
               // The mouth line across the front.
               const double line = -0.18 - jaw * 0.25;
               if (s.local.z > 0.25 && std::fabs(s.local.y - line) < 0.065 + jaw * 0.05) {
                 r = R::Ink;
                 b = 1;
                 return true;
               }
               if (jaw > 0 && s.local.y < line && s.local.z > 0.2) return false;
               if (s.local.y * 0.8 - s.local.z * 0.6 > 0.25) {
                 r = R::Bruise;
                 b = 1;
               } else if (s.local.y < line) {
                 b = 1;
               }
               return true;
             }},
         0.72);
  // Bulging eyes on top.
  V3 eyes[2];
  for (int side = -1; side <= 1; side += 2) {
    f.Part();
    const V3 e = head + f.Dir(side * 4.0 * k, 3.8 * k * squash, 1.2 * k);
    eyes[(side + 1) / 2] = e;
    // A fallen brute's eyes are shut: lid all over.
    const bool shut = p.dead && p.flat > 0;
    f.Ball(e, 2.7 * k, Mat{R::Gold, 0, [shut](const Surface& s, R& r, int& b) {
             if (shut || s.local.y > 0.72 || s.local.z < -0.2) {
               r = R::Brute;  // the lid
               b = 1;
             }
             return true;
           }});
  }
  // Arms: thick, with claws.
  for (int side = -1; side <= 1; side += 2) {
    const double raise = side < 0 ? p.armL : p.armR;
    f.Part();
    const V3 shoulder = at(side * 9.5 + rk, (12.0 + up) * squash, 3.0 + p.lean * 0.6);
    V3 hand;
    if (raise >= 0) {
      hand = Lerp(at(side * 11.0 + rk * 0.5, 1.8, 6.0 + p.lean), at(side * 8.0, 27.0, 1.0), raise);
    } else {
      hand = Lerp(at(side * 11.0, 1.8, 6.0), at(side * 4.5, 1.6, 13.0), -raise);
    }
    const V3 elbow = Lerp(shoulder, hand, 0.5) + f.Dir(side * 2.0 * k, 0.5, -0.5);
    f.Tube(shoulder, elbow, 3.4 * k, 3.0 * k, hide);
    f.Tube(elbow, hand, 3.0 * k, 2.5 * k, skin);
    f.Ball(hand, 2.9 * k, skin, 0.8);
  }

  IndexedImage out = f.Finish(C(R::Ink, 0));
  // Pupils: a dark slit in each eye, or a cross when dead.
  for (const V3& e : eyes) {
    if (p.dead && p.flat > 0) break;
    const V3 front = e + Normalize(f.Dir(0, 0.1, 1)) * (2.7 * k);
    if (!f.Visible(front, 2.0)) continue;
    const Pt s = f.Project(front);
    const int x = int(std::floor(s.x)), y = int(std::floor(s.y));
    if (p.dead) {
      out.set(x - 1, y - 1, C(R::Ink, 0));
      out.set(x + 1, y - 1, C(R::Ink, 0));
      out.set(x, y, C(R::Ink, 0));
      out.set(x - 1, y + 1, C(R::Ink, 0));
      out.set(x + 1, y + 1, C(R::Ink, 0));
    } else {
      out.set(x - 1, y, C(R::Ink, 0));
      out.set(x, y, C(R::Ink, 0));
      out.set(x + 1, y, C(R::Ink, 0));
      out.set(x, y - 1, C(R::Red, 2));
      out.set(x - 1, y - 1, C(R::White, 0));
    }
  }
  // Two tusks jutting up from the lower lip.
  if (p.flat == 0) {
    for (int side = -1; side <= 1; side += 2) {
      const V3 t = head + f.Dir(side * 3.4 * k, (-0.18 - jaw * 0.25) * 7.6 * k * 0.72 - 0.6,
                                6.9 * k);
      if (!f.Visible(t, 3.0)) continue;
      const Pt s = f.Project(t);
      const int x = int(std::floor(s.x)), y = int(std::floor(s.y));
      out.set(x, y, C(R::White, 0));
      out.set(x, y - 1, C(R::Stone, 3));
    }
  }
  return out;
}

// ---- poses ----

Pose StandingPose(int f) {
  const double t = 2 * M_PI * f / 6.0;
  Pose p;
  p.bob = 0.5 * std::sin(t);
  p.pouch = 0.5 + 0.5 * std::sin(t);
  return p;
}

Pose WalkingPose(int f) {
  const double t = 2 * M_PI * f / 6.0;
  Pose p;
  p.stepL = 3.0 * std::sin(t);
  p.stepR = -3.0 * std::sin(t);
  p.liftL = 1.6 * std::max(0.0, std::cos(t));
  p.liftR = 1.6 * std::max(0.0, -std::cos(t));
  p.rock = 1.2 * std::sin(t);
  p.bob = 0.8 * std::fabs(std::cos(t));
  p.lean = 1.0;
  p.armL = 0.08 + 0.08 * std::sin(t);
  p.armR = 0.08 - 0.08 * std::sin(t);
  p.pouch = 0.3;
  return p;
}

// The swing: rearing up with a fist raised, holding it high, the slam (the
// blow lands), and the long recovery with the fist on the ground. The first
// two frames double as the tongue's wind-up.
Pose SwingPose(int f) {
  Pose p;
  switch (f) {
    case 0:
      p.lean = -1.5;
      p.bob = 1.0;
      p.armR = 0.55;
      p.pouch = 0.8;
      break;
    case 1:
      p.lean = -2.5;
      p.bob = 1.6;
      p.armR = 1.0;
      p.armL = 0.2;
      p.pouch = 1.0;
      break;
    case 2:
      p.lean = 3.0;
      p.bob = -0.8;
      p.armR = -1.0;
      p.jaw = 0.4;
      break;
    default:
      p.lean = 2.0;
      p.bob = -0.4;
      p.armR = -0.7;
      p.pouch = 0.4;
      break;
  }
  return p;
}

Pose GrabPose() {
  Pose p;
  p.lean = 2.0;
  p.jaw = 1.0;
  p.tongueOut = true;
  p.armL = 0.1;
  p.armR = 0.1;
  return p;
}

Pose DyingPose(int f) {
  Pose p;
  p.dead = true;
  if (f == 0) {
    p.lean = -2.0;
    p.bob = -1.0;
    p.jaw = 0.5;
    p.tongueOut = true;
    p.armL = 0.35;
    p.armR = 0.45;
    p.rock = 2.0;
  } else {
    // Fallen: slumped flat, limbs splayed, the tongue out on the ground.
    p.flat = 0.55;
    p.jaw = 0.7;
    p.tongueOut = true;
    p.stepL = 3.0;
    p.stepR = 2.0;
    p.armL = -0.8;
    p.armR = -0.6;
    p.rock = -1.0;
  }
  return p;
}

// ---- the tongue ----

// One stretch of tongue: a pink rope with a lighter top and a dark underside.
void Rope(IndexedImage& img, double x0, double y0, double x1, double y1, double r) {
  const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  const double nx = -dy / std::sqrt(len2), ny = dx / std::sqrt(len2);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      const double t = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
      const double ex = px - t * dx, ey = py - t * dy;
      const double d2 = ex * ex + ey * ey;
      if (d2 > r * r) continue;
      // Which side of the rope faces up: lighter there.
      double across = (ex * nx + ey * ny) / r;
      if (ny > 0) across = -across;
      const int tone = across < -0.45 ? 3 : across < 0.2 ? 2 : across < 0.7 ? 1 : 0;
      // Faint ridges every few pixels along its length.
      const double along = (px * dx + py * dy) / std::sqrt(len2);
      const bool ridge = std::fmod(along + 100.0, 5.0) < 1.0 && tone >= 2;
      img.at(x, y) = C(R::Tongue, ridge ? tone - 1 : tone);
    }
  }
}

// The tongue's sticky tip: a swollen pad.
void Tip(IndexedImage& img, double x, double y, double r) {
  ForEllipse(img.width, img.height, x, y, r, r * 0.85, [&](int px, int py, double u, double v) {
    const double lit = -u * 0.6 - v * 0.8;
    img.at(px, py) = C(R::Tongue, lit > 0.45 ? 3 : lit > -0.1 ? 2 : lit > -0.6 ? 1 : 0);
  });
  img.set(int(x - r * 0.4), int(y - r * 0.45), C(R::White, 0));
}

// Each facing: the segment cell (w x h) and where its stretch of rope lies,
// then the tip cell and its pad. A segment is laid every 13 px along the
// tongue, so each stretch is 16 px long and overlaps the next. The shot's
// point sits at minus the draw offset within the cell.
struct TonguePiece {
  int segY, segH;
  double ax, ay, bx, by;  // the stretch
  int tipY, tipH;
  double px, py;          // the pad
  double rx, ry;          // rope leading back from the pad
};

constexpr TonguePiece kTongue[8] = {
    // 0 down: the point at (4, 4); the rope runs down.
    {448, 26, 5.0, 3.0, 5.0, 19.0, 474, 26, 5.0, 8.0, 5.0, 2.0},
    // 1 down-left: the point at (0, 0); the stretch lies just below it.
    {504, 16, 13.0, 1.5, 1.5, 13.0, 520, 24, 6.0, 8.0, 12.0, 2.0},
    // 2 left: the point at (0, 8); the stretch runs back to the right.
    {560, 16, 1.5, 8.0, 17.0, 8.0, 576, 24, 6.0, 10.0, 16.0, 10.0},
    // 3 up-left: the point at (0, 4).
    {616, 16, 1.5, 3.0, 12.0, 13.2, 632, 24, 5.0, 10.0, 12.0, 17.0},
    // 4 up: the point at (0, 4).
    {672, 26, 3.0, 3.0, 3.0, 19.0, 698, 26, 4.0, 7.0, 4.0, 16.0},
    // 5 up-right: the point at (0, 4).
    {728, 16, 1.5, 14.0, 12.5, 3.0, 744, 24, 6.0, 7.0, 1.5, 12.0},
    // 6 right: the point at (0, 8); the stretch runs on to the right.
    {784, 16, 1.5, 8.0, 17.0, 8.0, 800, 24, 6.0, 10.0, 1.5, 10.0},
    // 7 down-right: the point at (0, 0).
    {840, 16, 1.5, 1.5, 13.0, 13.0, 856, 24, 7.0, 7.0, 1.5, 1.5},
};

void DrawTongue(IndexedImage& sheet) {
  for (const TonguePiece& t : kTongue) {
    IndexedImage seg(32, t.segH);
    Rope(seg, t.ax, t.ay, t.bx, t.by, 2.6);
    Outline(seg, C(R::Ink, 0));
    Blit(sheet, seg, 336, t.segY);
    IndexedImage tip(32, t.tipH);
    Rope(tip, t.rx, t.ry, t.px, t.py, 2.6);
    Tip(tip, t.px, t.py, 4.2);
    Outline(tip, C(R::Ink, 0));
    Blit(sheet, tip, 336, t.tipY);
  }
}

// The tongue wrapped round a caught heroine: the back of the coils (drawn
// before her) and their front (after her), with gaps that let her show.
// Cell (0, 0) lies at her cell's (8, 8); her body spans about x 6..18 here.
void DrawWrap(IndexedImage& sheet) {
  IndexedImage back(18, 32), front(18, 32);
  const double cx = 8.5;
  const double loops[3] = {14.0, 19.0, 24.0};
  for (double ly : loops) {
    ForEllipse(18, 32, cx, ly, 8.2, 3.0, [&](int x, int y, double u, double v) {
      const double rr = u * u + v * v;
      if (rr < 0.45) return;  // the ring only
      const int tone = v < -0.3 ? 3 : v < 0.3 ? 2 : 1;
      if (v < 0) back.at(x, y) = C(R::Tongue, tone - 1);
      else front.at(x, y) = C(R::Tongue, tone);
    });
  }
  // The rope leading away to the brute, over her shoulder.
  Rope(back, 14.0, 12.0, 17.5, 2.0, 2.2);
  Outline(back, C(R::Ink, 0));
  Outline(front, C(R::Ink, 0));
  Blit(sheet, back, 578, 0);
  Blit(sheet, front, 560, 0);
}

}  // namespace

void DrawBruteSheet(IndexedImage& sheet) {
  const int drawn[5] = {0, 4, 5, 6, 7};
  for (int d : drawn) {
    const int row = 56 * d;
    for (int f = 0; f < 6; ++f) {
      Blit(sheet, DrawBrute(d, StandingPose(f)), 56 * f, row);
      Blit(sheet, DrawBrute(d, WalkingPose(f)), 56 * f, 448 + row);
    }
    for (int f = 0; f < 4; ++f) Blit(sheet, DrawBrute(d, SwingPose(f)), 336 + 56 * f, row);
    Blit(sheet, DrawBrute(d, GrabPose()), 392, 448 + row);
  }
  // Left-facing rows: mirrored, then moved 2 px right to keep the feet on
  // the same ground point.
  const int pairs[3][2] = {{1, 7}, {2, 6}, {3, 5}};
  for (const auto& m : pairs) {
    for (int x = 0; x < 560; x += 56) {
      MirrorCell(sheet, x, 56 * m[1], 56, 56, x, 56 * m[0], 2);
      if (x < 336) MirrorCell(sheet, x, 448 + 56 * m[1], 56, 56, x, 448 + 56 * m[0], 2);
    }
    MirrorCell(sheet, 392, 448 + 56 * m[1], 56, 56, 392, 448 + 56 * m[0], 2);
  }
  // Emerging: a great mound that bursts.
  for (int f = 0; f < 5; ++f)
    Blit(sheet, Mound(kCell, kCell, f, kGroundX, kGroundY - 4.0, 24.0), 560 + 56 * f, 112);
  // Dying, 10 px higher in the cell than the living frames.
  Blit(sheet, DrawBrute(7, DyingPose(0), kGroundY - 10.0), 616, 56);
  Blit(sheet, Drained(DrawBrute(7, DyingPose(1), kGroundY - 10.0)), 672, 56);
  // The briefing icon.
  Blit(sheet, DrawBrute(7, StandingPose(1)), 560, 168);
  DrawTongue(sheet);
  DrawWrap(sheet);
}

}  // namespace assetgen::sheets
