#include "battle/slide_push.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "battle/actor_codes.h"
#include "battle/actor_kinds.h"
#include "battle/geometry.h"
#include "battle/monster_kinds.h"
#include "battle/prop_codes.h"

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

// How far the pushes of one pass may carry the actor before the actors found
// around its starting place no longer cover its reach.
constexpr double kPushSlack = 4;
// The index's cells are wider than the reach plus the slack on both sides, so
// a query covers at most two cells each way.
constexpr double kIndexCell = 2 * (kActorReachX + kPushSlack) + 2;

int CellOf(double v) { return GridCell(v, kIndexCell); }

int BucketOf(const Actor& a) {
  return GridBucket(CellOf(a.Lx), CellOf(a.Ly), ActorPushIndex::kBuckets);
}

void Unlink(ActorPushIndex& index, int slot) {
  const int p = index.prev[slot], n = index.next[slot];
  if (p >= 0) index.next[p] = n;
  else index.head[index.bucket[slot]] = n;
  if (n >= 0) index.prev[n] = p;
}

void Link(ActorPushIndex& index, int slot, int bucket) {
  index.bucket[slot] = bucket;
  index.prev[slot] = -1;
  index.next[slot] = index.head[bucket];
  if (index.next[slot] >= 0) index.prev[index.next[slot]] = slot;
  index.head[bucket] = slot;
}

// The filed actors within reach plus slack of (x, y), in slot order.
int FindNearActors(World& w, double x, double y) {
  ActorPushIndex& index = w.actorPushIndex;
  const double rx = kActorReachX + kPushSlack, ry = kActorReachY + kPushSlack;
  std::array<int, 4> buckets{};
  const int bucketCount = DistinctGridBuckets(CellOf(x - rx), CellOf(x + rx), CellOf(y - ry),
                                              CellOf(y + ry), ActorPushIndex::kBuckets, buckets);
  int n = 0;
  for (int i = 0; i < bucketCount; ++i)
    for (int o = index.head[buckets[i]]; o >= 0; o = index.next[o]) {
      if (std::fabs(index.x[o] - x) > rx || std::fabs(index.y[o] - y) > ry) continue;
      index.found[n++] = o;
    }
  std::sort(index.found.begin(), index.found.begin() + n);
  return n;
}

// Pushing by actor o, as every other actor is looked at in slot order.
void PushByActor(World& w, Actor& a, int slot, int o) {
  const Actor& other = w.actors[o];
  if (std::fabs(other.Lx - a.Lx) > kActorReachX || std::fabs(other.Ly - a.Ly) > kActorReachY)
    return;
  if (o == slot || other.kind == 0 || other.kind == kCompanion) return;
  const bool dead = other.hp < 100;
  // The fallen of the other side block for 900 frames, at half strength.
  if (dead && (other.deathTimer > 900 || other.team == a.team)) return;
  const double strength = dead ? a.speed / 2 : a.speed;
  const MonsterKind* kind = FindMonsterKind(other.kind);
  PushOutOf(a, other.Lx, other.Ly, kActorTests, kind && kind->large, strength);
}

// Looks at the actors near where the actor stands, in slot order; when its
// pushes carry it beyond the slack, the rest of the filed actors are looked
// up again around where it has got to. Actors made since the pass began are
// not filed and come last, one by one.
void PushByActors(World& w, Actor& a, int slot) {
  const ActorPushIndex& index = w.actorPushIndex;
  if (!index.active) {
    for (int o = 0; o < w.actorCount; ++o) PushByActor(w, a, slot, o);
    return;
  }
  int from = 0;  // the filed actors below this slot have been looked at
  for (bool carried = true; carried;) {
    carried = false;
    const double x0 = a.Lx, y0 = a.Ly;
    const int n = FindNearActors(w, x0, y0);
    for (int i = 0; i < n && !carried; ++i) {
      const int o = index.found[i];
      if (o < from) continue;
      PushByActor(w, a, slot, o);
      from = o + 1;
      carried = std::fabs(a.Lx - x0) > kPushSlack || std::fabs(a.Ly - y0) > kPushSlack;
    }
  }
  for (int o = index.count; o < w.actorCount; ++o) PushByActor(w, a, slot, o);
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

  PushByActors(w, a, slot);

  if (a.action == kActionSlide) return;  // the slide passes the crystal
  for (int p = 0; p < w.mm; ++p) {
    const Prop& prop = w.props[p];
    if (prop.kind != kCrystalProp) continue;
    PushOutOf(a, prop.x, prop.y, kCrystalTests, false, a.speed);
  }
}

void IndexActorsForPushing(World& w) {
  ActorPushIndex& index = w.actorPushIndex;
  index.head.fill(-1);
  index.count = w.actorCount;
  for (int slot = 0; slot < w.actorCount; ++slot) {
    const Actor& a = w.actors[slot];
    index.x[slot] = a.Lx;
    index.y[slot] = a.Ly;
    Link(index, slot, BucketOf(a));
  }
  index.active = true;
}

void RefileActorForPushing(World& w, int slot) {
  ActorPushIndex& index = w.actorPushIndex;
  if (!index.active || slot >= index.count) return;
  const Actor& a = w.actors[slot];
  index.x[slot] = a.Lx;
  index.y[slot] = a.Ly;
  const int bucket = BucketOf(a);
  if (bucket == index.bucket[slot]) return;
  Unlink(index, slot);
  Link(index, slot, bucket);
}

void StopIndexingForPushing(World& w) { w.actorPushIndex.active = false; }

}  // namespace gh
