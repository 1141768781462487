#include "battle/shot_hits.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "battle/actor_codes.h"
#include "battle/actor_kinds.h"
#include "battle/battle_result.h"
#include "battle/damage.h"
#include "battle/geometry.h"
#include "battle/monster_kinds.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"

namespace gh {

namespace {

bool InCircle(const Shot& s, const Actor& a, double cx, double cy, double r) {
  double dx = s.x - (a.Lx + cx);
  double dy = s.y - (a.Ly + cy);
  return dx * dx + dy * dy <= r * r;
}

constexpr TouchBox kHeroineBody = {4, 18, 0, 16};

bool InBox(const Shot& s, const Actor& a, double x1, double x2, double y1, double y2) {
  return a.Lx + x1 <= s.x && s.x <= a.Lx + x2 && a.Ly + y1 <= s.y && s.y <= a.Ly + y2;
}

// Small enough that the box around an actor covers few shots that lie outside
// it, at most three cells each way.
constexpr double kCell = 32;

int CellOf(double v) { return GridCell(v, kCell); }

int Bucket(int cx, int cy) { return GridBucket(cx, cy, ShotHitIndex::kBuckets); }

// Shots stand still during the actor pass (they move in the shot update,
// which raises shotStamp), so the index made at the first actor of a pass
// holds for the whole pass. It is made again when the shots have moved, when
// the table has shrunk, or when a new pass begins (an actor slot not above
// the last one).
void IndexShots(World& w, int slot) {
  ShotHitIndex& index = w.shotHitIndex;
  bool fresh = index.stamp == w.shotStamp && index.count <= w.tt && slot > index.lastSlot;
  index.lastSlot = slot;
  if (fresh) return;
  index.stamp = w.shotStamp;
  index.count = w.tt;
  // Counted out by bucket, in slot order within each.
  index.start.fill(0);
  for (int s = 0; s < w.tt; ++s) {
    index.bucket[s] = Bucket(CellOf(w.shots[s].x), CellOf(w.shots[s].y));
    ++index.start[index.bucket[s] + 1];
  }
  for (int b = 0; b < ShotHitIndex::kBuckets; ++b) index.start[b + 1] += index.start[b];
  std::copy_n(index.start.begin(), ShotHitIndex::kBuckets, index.fillAt.begin());
  for (int s = 0; s < w.tt; ++s) {
    const int e = index.fillAt[index.bucket[s]]++;
    index.slot[e] = s;
    index.x[e] = w.shots[s].x;
    index.y[e] = w.shots[s].y;
  }
}

// The indexed shots that lie in the box, ascending. A shot sits in one bucket
// only; the few found are put in slot order.
int FindIndexedShots(World& w, double x0, double x1, double y0, double y1) {
  ShotHitIndex& index = w.shotHitIndex;
  std::array<int, 9> buckets{};
  const int bucketCount = DistinctGridBuckets(CellOf(x0), CellOf(x1), CellOf(y0), CellOf(y1),
                                              ShotHitIndex::kBuckets, buckets);
  int n = 0;
  for (int i = 0; i < bucketCount; ++i)
    for (int e = index.start[buckets[i]]; e < index.start[buckets[i] + 1]; ++e) {
      // Written either way and kept by counting it, without a branch that
      // the crowd's scattered shots would mispredict.
      const double x = index.x[e], y = index.y[e];
      const bool outside = (x < x0) | (x > x1) | (y < y0) | (y > y1);
      index.found[n] = index.slot[e];
      n += outside ? 0 : 1;
    }
  std::sort(index.found.begin(), index.found.begin() + n);
  return n;
}

}  // namespace

bool ShotMayTouch(const World& w, const Shot& s, const Actor& a, int slot) {
  int k = s.kind;
  bool ignore = false;
  if (k == 0 || k == kShotTongueTip || k == kShotPortal || (k >= 51 && k <= 199)) ignore = true;
  if (k == kShotTongueTip && s.stage == 0) ignore = false;  // a tongue still looking for prey
  if (k == kShotTongueSegment) ignore = true;
  if (s.team == a.team || (s.team >= 0 && a.team >= 0)) ignore = true;
  if (a.action == kActionSlide || a.kind == kCompanion || a.status > kStatusNone) ignore = true;
  if (k == kShotBolt && s.aux == slot) ignore = true;
  if (w.battleResult > kBattlePlaying) ignore = true;
  return !ignore;
}

bool ShotTouches(const Shot& s, const Actor& a) {
  if (const MonsterKind* blow = FindBlowOf(s.kind))
    return InCircle(s, a, blow->swing.touchX, blow->swing.touchY, blow->swing.touchR);
  if (s.kind == kShotTongueTip && s.stage == 0) return InCircle(s, a, 4, 0, 18);
  const MonsterKind* monster = FindMonsterKind(a.kind);
  const TouchBox box = monster ? monster->body : kHeroineBody;
  return InBox(s, a, box.x1, box.x2, box.y1, box.y2);
}

void TestShotHitsOnActor(Game& game, Platform& platform, int slot) {
  World& w = game.world;
  const Actor& a = w.actors[slot];
  // Every touch area lies inside this box around the actor (the large
  // monster's swing circle reaches farthest).
  const double x0 = a.Lx - 16, x1 = a.Lx + 36, y0 = a.Ly - 32, y1 = a.Ly + 20;
  auto test = [&](int s) {
    const Shot& shot = w.shots[s];
    if (shot.x < x0 || shot.x > x1 || shot.y < y0 || shot.y > y1) return;
    if (!ShotMayTouch(w, shot, a, slot)) return;
    if (ShotTouches(shot, a)) ApplyHit(game, platform, slot, s);
  };
  // Shots in the index first, in slot order, then those that came later; the
  // count is read again for every one of these, so bursts left by an earlier
  // touch in this loop are looked at too (and never touch anything).
  ShotHitIndex& index = w.shotHitIndex;
  IndexShots(w, slot);
  int n = FindIndexedShots(w, x0, x1, y0, y1);
  for (int i = 0; i < n; ++i) test(index.found[i]);
  for (int s = index.count; s < w.tt; ++s) test(s);
}

}  // namespace gh
