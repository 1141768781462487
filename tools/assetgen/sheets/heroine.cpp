// The heroine: a young mage in a hooded rust cloak over a plum dress, with a
// staff tipped by an icy orb. One posable figure gives every facing and frame:
// standing (a breathing cycle), walking, aiming (the body and, separately, the
// raised staff the game lays over it), the slide, and falling.
#include <cmath>

#include "art/palette.h"
#include "art/puppet.h"
#include "art/raster.h"
#include "sheets/figures.h"
#include "sheets/sheets.h"

namespace assetgen::sheets {

namespace {

using namespace art;

constexpr int kW = 32, kH = 40;
// Her feet stand on the bottom row, centred on the cell.
constexpr double kGroundX = 16.0, kGroundY = 38.7;

enum class Layer { Full, Body, Overlay };
enum class Staff { Held, Aimed, Trailing, Dropped };

struct Pose {
  double bob = 0;        // the upper body rises (walking) or falls
  double breathe = 0;    // shoulders and head only
  double footL = 0, footR = 0;  // feet forward of the hips
  double liftL = 0, liftR = 0;
  double kneeL = 0, kneeR = 0;  // knees pushed forward (bent legs)
  double crouch = 0;     // hips lowered
  double lean = 0;       // upper body carried forward
  double headDown = 0;   // the head bowed
  double hemRight = 0, hemUp = 0, hemFwd = 0;  // the cloak's hem carried
  double flutter = 0, phase = 0;
  double swing = 0;      // the free arm swings forward
  double freeArmOut = 0; // the free arm held out to the side
  Staff staff = Staff::Held;
  double staffLean = 0;  // a held staff's top leans forward
  double tipHeight = 20; // aimed: height of the staff tip
  double glow = 0.5;     // the orb's light, 0..1
};

Mat CloakMat(bool openFront) {
  return Mat{R::Cloak, 0, [openFront](const Surface& s, R& r, int& b) {
               if (openFront && std::fabs(s.angle) < 0.32 + 0.42 * s.u) return false;
               if (s.camera.z < 0) {  // the lining, seen through the opening
                 r = R::Dress;
                 b = -1;
                 return true;
               }
               const double back = M_PI - std::fabs(s.angle);
               if (back / 0.32 + std::fabs(s.u - 0.42) / 0.16 < 1.0) {
                 r = R::Gold;  // the hold's sigil, stitched on the back
                 b = back < 0.12 ? 0 : -1;
               } else if (s.u > 0.88) {  // a gold thread along the hem
                 r = R::Gold;
                 b = -1;
               } else if (s.u > 0.25 && std::cos(s.angle * 5.0) > 0.9) {
                 b = -1;  // folds
               }
               return true;
             }};
}

// The orb on the staff: a bright core and, with more glow, a halo of sparks.
void DrawOrb(IndexedImage& img, Pt at, double glow, int frame) {
  const int cx = int(std::floor(at.x)), cy = int(std::floor(at.y));
  img.set(cx, cy, C(R::Magic, 4));
  const int ring = glow > 0.6 ? 3 : 2;
  for (int k = 0; k < 4; ++k) {
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    img.set(cx + dx[k], cy + dy[k], C(R::Magic, ring));
  }
  const int dg[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  for (auto& d : dg) {
    if (img.inside(cx + d[0], cy + d[1]) && img.at(cx + d[0], cy + d[1]) == 0)
      img.set(cx + d[0], cy + d[1], C(R::Magic, 1));
  }
  if (glow > 0.3) {
    // Two sparks that walk around the orb from frame to frame.
    const int sp[8][2] = {{0, -3}, {2, -2}, {3, 0}, {2, 2}, {0, 3}, {-2, 2}, {-3, 0}, {-2, -2}};
    for (int k = 0; k < 2; ++k) {
      const auto& s = sp[(frame * 3 + k * 4) % 8];
      if (img.inside(cx + s[0], cy + s[1]) && img.at(cx + s[0], cy + s[1]) == 0)
        img.set(cx + s[0], cy + s[1], C(R::Magic, glow > 0.7 ? 3 : 2));
    }
  }
}

// How far to her right the staff tip is held when aiming, by facing: aimed
// straight at or away from us the staff would hide behind her, so it is
// held out to the side.
double AimSide(int facing) {
  static constexpr double kSide[8] = {5.0, 3.0, 3.0, 3.0, 5.5, 3.5, 3.0, 3.5};
  return kSide[facing];
}

IndexedImage DrawFigure(int facing, const Pose& p, Layer layer, int frame) {
  Puppet f(kW, kH, kGroundX, kGroundY, facing);
  const bool body = layer != Layer::Overlay;
  const bool staffArm = layer != Layer::Body;
  const double hip = 9.0 - p.crouch;
  const double up = p.bob - p.crouch;
  const double top = up + p.breathe;
  const double fw = p.lean;
  const V3 hem = f.Dir(p.hemRight, p.hemUp, p.hemFwd - fw);

  if (body) {
    // Legs and boots.
    for (int side = -1; side <= 1; side += 2) {
      const double foot = side < 0 ? p.footL : p.footR;
      const double lift = side < 0 ? p.liftL : p.liftR;
      const double knee = side < 0 ? p.kneeL : p.kneeR;
      f.Part();
      const V3 h = f.At(side * 1.4, hip, fw * 0.4);
      const V3 a = f.At(side * 1.7, 2.0 + lift, foot);
      const V3 k = Lerp(h, a, 0.5) + f.Dir(0, 0.3, knee);
      f.Tube(h, k, 1.3, 1.1, Plain(R::Night, 1));
      f.Tube(k, a, 1.1, 1.0, Plain(R::Night, 1));
      f.Ball(f.At(side * 1.7, 1.3 + lift, foot + 0.7), 1.6, Plain(R::Wood, -1), 0.75);
    }
    // The dress, then the cloak around it, open at the front.
    f.Part();
    f.Skirt(f.At(0, hip - 3.6, fw * 0.6), 14.0 + up - (hip - 9.0) * 0.4, 4.0, 2.9,
            hem * 0.4, Plain(R::Dress), p.flutter * 0.5, p.phase);
    f.Part();
    f.Skirt(f.At(0, hip - 1.2, fw * 0.5), 13.4 + up * 0.8 - (hip - 9.0) * 0.2, 5.8, 4.0, hem,
            CloakMat(true), p.flutter, p.phase);
    // A belt of amber cord.
    f.Part();
    f.Ball(f.At(0, 15.2 + up, fw + 0.4), 3.3, Mat{R::Wood, 0, [](const Surface& s, R&, int&) {
             return s.local.y < 0.25 && s.local.y > -0.25;
           }},
           0.55);
    // The capelet over the shoulders.
    f.Part();
    f.Ball(f.At(0, 20.2 + top, fw - 0.2), 5.0,
           Mat{R::Cloak, 0, [](const Surface& s, R&, int&) {
                 return !(s.local.z > 0.72 && s.local.y < 0.35);
               }},
           0.62);
    // The free (left) arm.
    f.Part();
    const V3 ls = f.At(-4.0, 19.4 + top, fw);
    const V3 le = f.At(-4.9 - p.freeArmOut * 0.6, 15.4 + top, fw + 0.3 + p.swing * 0.4);
    const V3 lh = f.At(-4.7 - p.freeArmOut, 12.4 + top + p.freeArmOut * 0.8, fw + 1.0 + p.swing);
    f.Tube(ls, le, 1.7, 1.5, Plain(R::Cloak));
    f.Tube(le, lh, 1.5, 1.2, Plain(R::Cloak));
    f.Ball(lh, 1.25, Plain(R::Skin));
    // Head under the hood; the hood's tail hangs down the back.
    const double hd = p.headDown;
    const V3 head = f.At(0, 25.2 + top - hd * 0.6, fw + 0.4 + hd);
    f.Part();
    f.Ball(head, 4.6, Mat{R::Skin, 0, [](const Surface& s, R& r, int& b) {
             const double fringe = 0.2 + 0.1 * std::cos(s.local.x * 22.0);
             if (s.local.y > fringe || s.local.z < 0.15 || std::fabs(s.local.x) > 0.62) {
               r = R::Hair;
               b = 0;
             }
             return true;
           }});
    f.Part();
    f.Ball(f.At(0, 25.9 + top - hd * 0.6, fw - 0.3 + hd), 5.3,
           Mat{R::Cloak, 0, [](const Surface& s, R&, int& b) {
                 if (s.local.z > 0.3 && s.local.y < 0.56 && s.local.y > -0.9) return false;
                 if (s.local.z > 0.2 && s.local.y < 0.62) b = -1;  // the rim is in shade
                 return true;
               }});
    f.Part();
    f.Tube(f.At(0, 28.6 + top - hd * 0.6, fw - 3.0 + hd), f.At(0, 23.0 + top, fw - 6.6 + hd), 2.0,
           0.8, Plain(R::Cloak));
    // A gold clasp at the throat.
    f.Part();
    f.Ball(f.At(0, 20.6 + top, fw + 3.7), 0.8, Plain(R::Gold, 1));
    // Eyes, where the face is turned to us.
    for (int side = -1; side <= 1; side += 2) {
      const V3 n = Normalize(f.Dir(side * 0.36, -0.08 - hd * 0.1, 0.93));
      const V3 e = head + n * 4.6;
      if (Dot(n, V3{0, 0.5, 0.866}) > 0.25 && f.Visible(e, 1.0)) {
        f.Mark(e, C(R::Ink, 0));
        f.Mark(e, C(R::Ink, 1), 0, -1);
      }
    }
  }

  Pt orb{-100, -100};
  if (staffArm) {
    f.Part();
    const V3 rs = f.At(4.0, 19.4 + top, fw);
    V3 tip, foot, hand;
    switch (p.staff) {
      case Staff::Held: {
        foot = f.At(6.6, 0.6, fw * 0.5 + 1.6 + p.staffLean * 0.3);
        tip = f.At(6.4, 32.0 + up * 0.5, fw + 1.0 + p.staffLean);
        hand = Lerp(foot, tip, (12.6 + top - 0.6) / (tip.y - foot.y));
        break;
      }
      case Staff::Aimed: {
        tip = f.At(AimSide(facing), p.tipHeight + top, fw + 7.5);
        const V3 d = Normalize(tip - rs);
        hand = tip - d * 6.0;
        foot = tip - d * 15.0;
        break;
      }
      case Staff::Trailing: {
        hand = f.At(5.0, 12.5 + top, fw - 1.0);
        tip = f.At(6.0, 15.0 + top, fw + 4.0);
        foot = f.At(6.2, 9.0 + top, fw - 11.0);
        break;
      }
      case Staff::Dropped: {
        foot = f.At(4.5, 1.0, 3.0);
        tip = f.At(13.0, 7.0, -6.0);
        hand = f.At(4.6, 10.0 + top, fw + 2.0);
        break;
      }
    }
    f.Tube(foot, tip, 0.8, 0.8, Plain(R::Iron, 1));
    f.Part();
    if (p.staff != Staff::Dropped) {
      const V3 el = Lerp(rs, hand, 0.5) + f.Dir(0.9, -0.4, 0);
      f.Tube(rs, el, 1.7, 1.5, Plain(R::Cloak));
      f.Tube(el, hand, 1.5, 1.2, Plain(R::Cloak));
      f.Ball(hand, 1.3, Plain(R::Skin));
    }
    orb = f.Project(tip + Normalize(tip - foot) * 1.2);
    if (p.staff == Staff::Dropped) orb = {-100, -100};
  }

  IndexedImage out = f.Finish(C(R::Ink, 0));
  if (orb.x > -50) DrawOrb(out, orb, p.glow, frame);
  return out;
}

// ---- the poses of each row ----

// One screen pixel of height: body parts move by whole pixels between frames,
// so that small features (eyes, fringe) keep their shapes instead of
// shimmering.
constexpr double kPixel = 1.0 / 0.8660254;

Pose Standing(int f) {
  Pose p;
  const double t = 2 * M_PI * f / 6.0;
  static constexpr int kBreath[6] = {0, 0, 1, 1, 1, 0};
  p.breathe = kBreath[f] * kPixel;
  p.hemRight = 0.4 * std::sin(t + 1.0);
  p.flutter = 0.03;
  p.phase = t;
  p.glow = 0.45 + 0.35 * std::sin(t);
  return p;
}

Pose Walking(int f) {
  Pose p;
  const double t = 2 * M_PI * f / 6.0;
  p.footL = 2.8 * std::sin(t);
  p.footR = -2.8 * std::sin(t);
  p.liftL = 1.3 * std::max(0.0, std::cos(t));
  p.liftR = 1.3 * std::max(0.0, -std::cos(t));
  static constexpr int kBob[6] = {1, 0, 0, 1, 0, 0};
  p.bob = kBob[f] * kPixel;
  p.swing = -1.6 * std::sin(t);
  p.hemFwd = -1.6;
  p.hemRight = 0.9 * std::sin(t);
  p.flutter = 0.07;
  p.phase = t * 2;
  p.lean = 0.6;
  p.staffLean = 1.2 + 0.8 * std::sin(t);
  p.glow = 0.5;
  return p;
}

// Where the staff tip is held when aiming, by facing: chosen so the orb sits
// where the bolts leave it.
double AimHeight(int facing) {
  static constexpr double kTip[8] = {17.5, 19.0, 22.0, 22.0, 15.0, 22.0, 23.5, 19.0};
  return kTip[facing];
}

Pose Aiming(int facing, const Pose& base) {
  Pose p = base;
  p.staff = Staff::Aimed;
  p.tipHeight = AimHeight(facing);
  p.glow = 0.9;
  p.swing = std::min(p.swing, 0.0) - 0.5;
  return p;
}

Pose Sliding(int f) {
  Pose p;
  static constexpr double kCrouch[6] = {3.0, 5.0, 5.6, 5.6, 5.2, 3.4};
  static constexpr double kLean[6] = {2.0, 3.4, 3.8, 3.8, 3.4, 2.2};
  p.crouch = kCrouch[f];
  p.lean = kLean[f];
  p.footL = 4.5 + (f >= 1 && f <= 4 ? 2.0 : 0.0);
  p.footR = -4.5;
  p.kneeR = -1.0;
  p.kneeL = 1.5;
  p.hemFwd = -5.5;
  p.hemUp = 2.5;
  p.hemRight = 0.6 * std::sin(f * 1.7);
  p.flutter = 0.12;
  p.phase = f * 2.1;
  p.headDown = 0.5;
  p.freeArmOut = 2.5;
  p.swing = 1.5;
  p.staff = Staff::Trailing;
  p.glow = 0.35;
  return p;
}

// Dust kicked up behind the slide.
void SlideDust(IndexedImage& img, int facing, int f) {
  if (f == 0) return;
  Puppet g(kW, kH, kGroundX, kGroundY, facing);
  const double spread[6] = {0, 1.0, 2.0, 3.0, 3.6, 3.0};
  Rng rng(41 + f * 7 + facing);
  const int puffs = f == 5 ? 2 : 3;
  for (int k = 0; k < puffs; ++k) {
    const V3 at = g.At(rng.Between(-3.5, 3.5), 0.8 + k * 0.8, -6.0 - spread[f] - k * 2.2);
    const Pt s = g.Project(at);
    const double r = 1.6 + 0.6 * k + (f >= 3 ? 0.6 : 0.0);
    ForEllipse(img.width, img.height, s.x, s.y, r, r * 0.8, [&](int x, int y, double u, double v) {
      if (img.at(x, y) != 0) return;
      const bool lit = u + v < -0.2;
      if (f == 5 && ((x + y) & 1)) return;  // thinning out
      img.at(x, y) = lit ? C(R::Grass, 2) : C(R::Stone, 2);
    });
  }
}

// First death frame: she sinks to her knees, the staff falling from her hand.
IndexedImage Kneeling() {
  Pose p;
  p.crouch = 6.0;
  p.lean = 1.6;
  p.headDown = 1.6;
  p.footL = -1.0;
  p.footR = -1.5;
  p.kneeL = 3.5;
  p.kneeR = 3.0;
  p.hemFwd = 0.5;
  p.hemUp = 0.2;
  p.swing = 1.0;
  p.staff = Staff::Dropped;
  return DrawFigure(7, p, Layer::Full, 0);
}

}  // namespace

// Second death frame: fallen on her side, the staff's light gone out.
IndexedImage FallenHeroine(int w, int h, double groundX, double groundY, double scale) {
  Puppet f(w, h, groundX, groundY, 0.0, scale);
  // Boots and legs sticking out from under the cloak.
  for (int side = -1; side <= 1; side += 2) {
    f.Part();
    f.Tube({6.0, 1.3, side * 1.4}, {10.5, 1.1, side * 2.0 + 0.5}, 1.1, 1.0, Plain(R::Night, 1));
    f.Ball({11.2, 1.3, side * 2.0 + 0.8}, 1.5, Plain(R::Wood, -1), 0.75);
  }
  // The cloak spread over her on the ground, its gold hem at the rim.
  f.Part();
  f.Ball({1.0, 1.6, 0.0}, 7.6,
         Mat{R::Cloak, 0, [](const Surface& s, R& r, int& b) {
               if (s.local.y < 0.3) {
                 r = R::Gold;
                 b = -1;
               } else if (std::cos(s.local.x * 9.0) > 0.8) {
                 b -= 1;  // folds
               }
               return true;
             }},
         0.38);
  // Her back and shoulders under it.
  f.Part();
  f.Ball({-2.0, 3.4, -0.6}, 4.4, Plain(R::Cloak), 0.62);
  // Hair spilled on the ground, then head and hood.
  f.Part();
  f.Ball({-9.6, 1.2, 1.6}, 3.8, Plain(R::Hair, 1), 0.35);
  const V3 head{-8.2, 3.4, 0.6};
  f.Part();
  f.Ball(head, 3.9, Mat{R::Skin, 0, [](const Surface& s, R& r, int&) {
           if (s.local.x > -0.2 || s.local.y > 0.5) r = R::Hair;
           return true;
         }});
  f.Part();
  f.Ball({-6.6, 4.0, -0.6}, 4.6, Mat{R::Cloak, 0, [](const Surface& s, R&, int& b) {
           if (s.local.x < -0.35 && s.local.z > -0.2) return false;
           if (s.local.x < -0.15) b = -1;
           return true;
         }});
  // An arm flung out toward the staff.
  f.Part();
  f.Tube({-4.0, 2.6, 2.0}, {-10.0, 1.1, 5.2}, 1.4, 1.1, Plain(R::Cloak));
  f.Ball({-10.9, 1.0, 5.6}, 1.2, Plain(R::Skin));
  // The staff, dropped in front of her, its light gone out.
  f.Part();
  f.Tube({-13.0, 0.7, 7.0}, {9.0, 0.7, 8.5}, 0.7, 0.7, Plain(R::Iron, 1));
  f.Ball({-14.0, 1.3, 6.9}, 1.5, Plain(R::Magic, -2));
  // Closed eye.
  const V3 eye = head + Normalize({-0.55, 0.05, 0.83}) * 3.9;
  IndexedImage out = f.Finish(C(R::Ink, 0));
  if (f.Visible(eye)) {
    const Pt p = f.Project(eye);
    const int x = int(std::floor(p.x)), y = int(std::floor(p.y));
    out.set(x, y, C(R::Ink, 1));
    out.set(x + 1, y, C(R::Ink, 1));
    if (scale > 2) {
      out.set(x - 1, y, C(R::Ink, 1));
      out.set(x + 2, y, C(R::Ink, 1));
    }
  }
  return out;
}

namespace {

void Put(IndexedImage& sheet, const IndexedImage& cell, int x, int y) { Blit(sheet, cell, x, y); }

}  // namespace

void DrawHeroineSheet(IndexedImage& sheet) {
  // Facings drawn directly; 1, 2 and 3 are their mirror images (7, 6, 5).
  const int drawn[5] = {0, 4, 5, 6, 7};
  const int mirrorOf[3][2] = {{1, 7}, {2, 6}, {3, 5}};

  for (int d : drawn) {
    const int row = 40 * d;
    for (int f = 0; f < 6; ++f) {
      // Standing and walking, by walking direction.
      Put(sheet, DrawFigure(d, Standing(f), Layer::Full, f), 32 * f, row);
      Put(sheet, DrawFigure(d, Walking(f), Layer::Full, f), 32 * f, 320 + row);
      // Aiming while walking: the body, and the raised staff laid over it.
      const Pose aimWalk = Aiming(d, Walking(f));
      Put(sheet, DrawFigure(d, aimWalk, Layer::Body, f), 288 + 32 * f, row);
      Put(sheet, DrawFigure(d, aimWalk, Layer::Overlay, f), 480 + 32 * f, row);
      // The slide.
      IndexedImage slide = DrawFigure(d, Sliding(f), Layer::Full, f);
      SlideDust(slide, d, f);
      Put(sheet, slide, 192 + 32 * f, 320 + row);
    }
    // Aiming while standing: one body picture (its staff overlay is the
    // walking overlay's first frame).
    Put(sheet, DrawFigure(d, Aiming(d, Standing(0)), Layer::Body, 0), 224, row);
  }
  for (const auto& m : mirrorOf) {
    const int to = 40 * m[0], from = 40 * m[1];
    for (int f = 0; f < 6; ++f) {
      MirrorCell(sheet, 32 * f, from, 32, 40, 32 * f, to, 0);
      MirrorCell(sheet, 32 * f, 320 + from, 32, 40, 32 * f, 320 + to, 0);
      MirrorCell(sheet, 288 + 32 * f, from, 32, 40, 288 + 32 * f, to, 0);
      MirrorCell(sheet, 480 + 32 * f, from, 32, 40, 480 + 32 * f, to, 0);
      MirrorCell(sheet, 192 + 32 * f, 320 + from, 32, 40, 192 + 32 * f, 320 + to, 0);
    }
    MirrorCell(sheet, 224, from, 32, 40, 224, to, 0);
  }

  // Falling: sinking to the knees, then fallen. The fallen picture is also
  // copied to the two cells after it, which the game can reach when the
  // crystal's breaking ends the battle mid-stride.
  Put(sheet, Kneeling(), 672, 0);
  // Lying down she spreads toward us and away; lifted a little so that her
  // staff, dropped in front of her, stays inside the cell.
  const IndexedImage fallen = FallenHeroine(kW, kH, kGroundX, kGroundY - 3.5, 1.0);
  for (int k = 1; k <= 3; ++k) Put(sheet, fallen, 672 + 32 * k, 0);
}

}  // namespace assetgen::sheets
