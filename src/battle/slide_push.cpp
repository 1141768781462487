#include "battle/slide_push.h"

#include <cmath>

#include "app/game.h"

namespace gh {

namespace {

constexpr double kSlideStep = 3;

struct Box {
  double x1, x2, y1, y2;
};

// A test pushes the actor when it walks toward one of the listed facings and
// stands inside the box around the obstacle.
struct PushTest {
  int facings[3];
  Box box;       // around an actor, or around the crystal
  Box largeBox;  // around a large monster
  double dx, dy; // direction of the push, times the strength
};

constexpr PushTest kActorTests[] = {
    {{5, 6, 7}, {-10, 0, -5, 5}, {-13, 3, -8, 8}, -1, 0},
    {{1, 2, 3}, {4, 10, -5, 5}, {1, 13, -8, 8}, 1, 0},
    {{0, 1, 7}, {-10, 10, -6, -2}, {-13, 13, -9, 1}, 0, -1},
    {{3, 4, 5}, {-10, 10, 2, 6}, {-13, 13, -1, 9}, 0, 1},
};

// No actor test reaches further from the other actor than this, so anyone
// further away cannot push (a cheap test that keeps large crowds fast).
constexpr double kActorReachX = 13;
constexpr double kActorReachY = 9;

constexpr PushTest kCrystalTests[] = {
    {{5, 6, 7}, {-9, 7, 0, 11}, {}, -1, 0},
    {{1, 2, 3}, {9, 16, 0, 12}, {}, 1, 0},
    {{0, 1, 7}, {-9, 16, -2, 7}, {}, 0, -1},
    {{3, 4, 5}, {-9, 16, 5, 14}, {}, 0, 1},
};

bool Faces(const PushTest& t, int walkFacing) {
  return t.facings[0] == walkFacing || t.facings[1] == walkFacing || t.facings[2] == walkFacing;
}

bool Inside(const Actor& a, double ox, double oy, const Box& b) {
  return ox + b.x1 <= a.Lx && a.Lx <= ox + b.x2 && oy + b.y1 <= a.Ly && a.Ly <= oy + b.y2;
}

// Each test reads the position the previous one left.
void PushOutOf(Actor& a, double ox, double oy, const PushTest (&tests)[4], bool large,
               double strength) {
  for (const PushTest& t : tests) {
    if (!Faces(t, a.walkFacing)) continue;
    if (!Inside(a, ox, oy, large ? t.largeBox : t.box)) continue;
    a.Lx += t.dx * strength;
    a.Ly += t.dy * strength;
  }
}

void RestartSlideRecharge(World& w) {
  if (w.castSlot < 0 || w.castSlot >= kSkillSlots) return;
  w.SkillSlot[w.castSlot].rechargeTimer = w.SkillSlot[w.castSlot].rechargeTime;
}

}  // namespace

void MoveSlide(Game& game, int slot) {
  World& w = game.world;
  Actor& a = w.actors[slot];
  if (a.action != kActionSlide) return;
  a.deathTimer += 1;
  a.animTick += 1;
  if (a.animTick > 4) {
    a.animFrame += 1;
    a.animTick = 0;
  }
  if (a.animFrame >= 6) {
    a.animFrame = a.animTick = 0;
    a.deathTimer = 0;
    a.action = kActionNone;
    RestartSlideRecharge(w);
  }
  // The frame that ends the slide still takes its step: 30 steps in all.
  if (a.deathTimer < 30) {
    a.Lx -= std::cos(a.knockAngle) * kSlideStep;
    a.Ly -= std::sin(a.knockAngle) * kSlideStep;
  }
  if (a.deathTimer >= 30) {
    a.deathTimer = 0;
    a.action = kActionNone;
    RestartSlideRecharge(w);
  }
}

void PushApart(Game& game, int slot) {
  World& w = game.world;
  Actor& a = w.actors[slot];
  if (a.kind == kCompanion) return;
  if (!(a.moving > 0 || a.status > kStatusNone || a.action == kActionSlide)) return;

  for (int o = 0; o < w.actorCount; ++o) {
    const Actor& other = w.actors[o];
    if (std::fabs(other.Lx - a.Lx) > kActorReachX || std::fabs(other.Ly - a.Ly) > kActorReachY)
      continue;
    if (o == slot || other.kind == 0 || other.kind == kCompanion) continue;
    const bool dead = other.hp < 100;
    // The fallen of the other side block for 900 frames, at half strength.
    if (dead && (other.deathTimer > 900 || other.team == a.team)) continue;
    const double strength = dead ? a.speed / 2 : a.speed;
    PushOutOf(a, other.Lx, other.Ly, kActorTests, other.kind == kBrute, strength);
  }

  if (a.action == kActionSlide) return;  // the slide passes the crystal
  for (int p = 0; p < w.mm; ++p) {
    const Prop& prop = w.props[p];
    if (prop.kind != kCrystalProp) continue;
    PushOutOf(a, prop.x, prop.y, kCrystalTests, false, a.speed);
  }
}

}  // namespace gh
