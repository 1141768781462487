#include "battle/shot_hits.h"

#include "app/game.h"
#include "battle/combat.h"
#include "battle/damage.h"
#include "battle/shots.h"

namespace gh {

namespace {

bool InCircle(const Shot& s, const Actor& a, double cx, double cy, double r) {
  double dx = s.x - (a.Lx + cx);
  double dy = s.y - (a.Ly + cy);
  return dx * dx + dy * dy <= r * r;
}

bool InBox(const Shot& s, const Actor& a, double x1, double x2, double y1, double y2) {
  return a.Lx + x1 <= s.x && s.x <= a.Lx + x2 && a.Ly + y1 <= s.y && s.y <= a.Ly + y2;
}

}  // namespace

bool ShotMayTouch(const World& w, const Shot& s, const Actor& a, int slot) {
  int k = s.kind;
  bool ignore = false;
  if (k == 0 || k == kShotTongueTip || k == kShotPortal || (k >= 51 && k <= 199)) ignore = true;
  if (k == kShotTongueTip && s.stage == 0) ignore = false;  // a tongue still looking for prey
  if (k == kShotTongueSegment) ignore = true;
  if (s.team == a.team || (s.team >= 0 && a.team >= 0)) ignore = true;
  if (a.action == 14 || a.kind == kCompanion || a.status > 0) ignore = true;
  if (k == kShotBolt && s.aux == slot) ignore = true;
  if (w.battleResult > 0) ignore = true;
  return !ignore;
}

bool ShotTouches(const Shot& s, const Actor& a) {
  switch (s.kind) {
    case kShotBruteSwing: return InCircle(s, a, 10, -6, 26);
    case kShotSerpentSwing: return InCircle(s, a, 10, -6, 24);
    case kShotTongueTip:
      if (s.stage == 0) return InCircle(s, a, 4, 0, 18);
      break;
    default: break;
  }
  if (a.kind == kBrute) return InBox(s, a, 1, 21, -3, 19);
  return InBox(s, a, 4, 18, 0, 16);
}

void TestShotHitsOnActor(Game& game, Platform& platform, int slot) {
  World& w = game.world;
  // The count is read again for every shot: bursts left by an earlier touch
  // in this loop are looked at too (and never touch anything).
  for (int s = 0; s < w.tt; ++s) {
    const Actor& a = w.actors[slot];
    const Shot& shot = w.shots[s];
    if (!ShotMayTouch(w, shot, a, slot)) continue;
    if (ShotTouches(shot, a)) ApplyHit(game, platform, slot, s);
  }
}

}  // namespace gh
