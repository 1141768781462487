/*
 * Chooses, call by call, whether a wave monster strikes, grabs or walks, and whether the companion
 * walks or waits. For a monster, the swing is tried first, then the grab, then the choice of a
 * waypoint and a step toward it. The companion only follows the heroine, who is actor 0. Both keep
 * their waypoint in goalX[0], goalY[0], which SteerToGoal reads, and the actor's own counters
 * carry decisions from one call to the next.
 */
#include "battle/monsters.h"

#include <cmath>

#include "app/game.h"
#include "battle/actor_codes.h"
#include "battle/battle_result.h"
#include "battle/geometry.h"
#include "battle/monster_kinds.h"
#include "battle/prop_codes.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"
#include "platform/platform.h"

namespace gh {

namespace {

// Within the r-box of (px, py), bounds included.
bool Within(double x, double y, double px, double py, double r) {
  return px - r <= x && x <= px + r && py - r <= y && y <= py + r;
}

void Face(Actor& a, double px, double py) { a.facing = DirectionOf(a.Lx - px, a.Ly - py).code; }

void MarkHeroine(World& w, int slot, const Grab& grab) {
  Actor& a = w.actors[slot];
  const Actor& h = w.actors[0];
  Shot* s = CreateShot(w);
  if (!s) return;
  s->kind = kShotWarningLine;
  s->x = a.Lx;
  s->y = a.Ly;
  s->z = 200;
  // The angle runs from the heroine, with 8 added to her y, back to the monster.
  s->angle = std::atan2(a.Ly - (h.Ly + 8), a.Lx - h.Lx);
  s->facing = a.facing;
  s->team = a.team;
  s->life = s->maxLife = grab.markLife;
  s->owner = slot;
  s->aux = 0;  // the heroine's slot: the line follows her when drawn
}

// Once set, busy stays set for the rest of the call, so each later choice is open only if nothing
// earlier claimed the frame.
void RunMonster(Game& game, Platform& platform, int slot, const MonsterKind& kind) {
  World& w = game.world;
  Actor& a = w.actors[slot];
  if (slot == 0 || a.status != kStatusNone || a.aiMode <= kAiInert) return;
  if (w.battleResult != kBattlePlaying) return;
  const Actor& h = w.actors[0];
  bool busy = false;
  a.moving = 0;
  if (a.aiMode == kAiHunt && h.hp < 100) busy = true;
  if (a.cooldown > 0) --a.cooldown;
  if (a.melee[0] > 0) --a.melee[0];
  if (a.cooldown > 0 || a.action > kActionNone || a.variant > 0) busy = true;

  double gx = h.Lx, gy = h.Ly;
  if (a.aiMode == kAiGoForCrystal) {
    const Prop& crystal = w.props[0];
    gx = crystal.x;
    gy = crystal.y;
    if (crystal.status == kPropBreaking || crystal.hp < 100) busy = true;
  }
  const double reach = a.aiMode == kAiGoForCrystal ? kind.crystalReach : kind.reach;

  if (!busy && Within(a.Lx, a.Ly, gx, gy, reach) && a.melee[0] == 0) {
    busy = true;
    a.cooldown = platform.Random(50);
    a.action = kActionSwing;
    a.animFrame = a.animTick = 0;
    a.moving = 0;
    Face(a, gx, gy);
  }
  if (const Grab* grab = kind.grab) {
    bool nearHeroine = Within(a.Lx, a.Ly, h.Lx, h.Ly, grab->markRange);
    if (!busy && a.cooldowns[1] <= 0 && nearHeroine && a.melee[1] == 0 && a.melee[0] == 0) {
      a.melee[1] = 1;
      MarkHeroine(w, slot, *grab);
    }
    // The marking call itself raises the count to 2, so the brute's grabMark of 20 comes 18 calls
    // later. Only that call can grab: if the monster is busy or the heroine out of range, the
    // count passes 22, returns to 0 and a new mark is needed.
    if (a.melee[1] > 0 && ++a.melee[1] > grab->markReset) a.melee[1] = 0;
    // A nonzero variant keeps the monster busy, so it is held until this timer runs out.
    if (a.auxTimer > 0 && --a.auxTimer == 0 && a.variant > 0) a.variant = 0;
    if (!busy && a.cooldowns[1] <= 0 && nearHeroine && a.melee[1] == grab->grabMark) {
      a.melee[1] = 0;
      busy = true;
      a.cooldown = 10;
      a.variant = 2;
      a.animFrame = a.animTick = 0;
      a.auxTimer = grab->grabTime;
      a.moving = 0;
      a.goalX[0] = h.Lx;
      a.goalY[0] = h.Ly;
      Face(a, h.Lx, h.Ly);
    }
  }
  // The waypoint is where the target stood when it was picked, not a live position. Arriving
  // zeroes cooldowns[2], so the next call picks again.
  if (!busy && a.cooldowns[2] <= 0) {
    a.goalX[0] = gx;
    a.goalY[0] = gy;
    a.cooldowns[2] = platform.Random(100);
  }
  const double arrival = a.aiMode == kAiGoForCrystal ? kind.crystalArrival : kind.arrival;
  if (!busy && Within(a.Lx, a.Ly, a.goalX[0], a.goalY[0], arrival) && a.melee[0] == 0 &&
      a.cooldowns[2] > 0)
    a.cooldowns[2] = 0;
  if (!busy) SteerToGoal(game, slot);
}

}  // namespace

void SteerToGoal(Game& game, int slot) {
  Actor& a = game.world.actors[slot];
  const double gx = a.goalX[0], gy = a.goalY[0];
  const double x = a.Lx, y = a.Ly;
  a.moving = 1;
  double v = a.speed;
  if (x > gx && gy - 10 <= y && y <= gy + 10) {
    a.Lx -= v;
    a.facing = 2;
  } else if (gx > x && gy - 10 <= y && y <= gy + 10) {
    a.Lx += v;
    a.facing = 6;
  } else if (y > gy && gx - 10 <= x && x <= gx + 10) {
    a.Ly -= v;
    a.facing = 4;
  } else if (gy > y && gx - 10 <= x && x <= gx + 10) {
    a.Ly += v;
    a.facing = 0;
  } else {
    // Here both distances exceed 10, or both are 0 and the actor stays put. As 0.71 is about 1/√2,
    // speed 1.2 gives 0.852 per axis and a diagonal step still about 1.2 long.
    v = a.speed * 0.71;
    if (x > gx && y > gy) {
      a.Lx -= v;
      a.Ly -= v;
      a.facing = 3;
    } else if (gx > x && y > gy) {
      a.Lx += v;
      a.Ly -= v;
      a.facing = 5;
    } else if (x > gx && gy > y) {
      a.Lx -= v;
      a.Ly += v;
      a.facing = 1;
    } else if (gx > x && gy > y) {
      a.Lx += v;
      a.Ly += v;
      a.facing = 7;
    }
  }
}

void UpdateCompanion(Game& game, Platform& platform, int slot) {
  World& w = game.world;
  Actor& a = w.actors[slot];
  if (slot == 0 || a.status != kStatusNone || a.aiMode <= kAiInert) return;
  const Actor& h = w.actors[0];
  bool wait = false;
  if (a.cooldowns[2] <= 0) {
    a.goalX[0] = h.Lx;
    a.goalY[0] = h.Ly;
    a.cooldowns[2] = platform.Random(180);
  }
  // For the companion this is a flag, not a timer: 1 while the heroine is still within 1 of the
  // waypoint.
  a.cooldowns[1] = Within(h.Lx, h.Ly, a.goalX[0], a.goalY[0], 1) ? 1 : 0;
  // Near the point where the heroine was, and she has moved on: wait there.
  if (Within(a.Lx, a.Ly, a.goalX[0], a.goalY[0], 80) && a.cooldowns[1] == 0) wait = true;
  if (!wait && Within(a.Lx, a.Ly, a.goalX[0], a.goalY[0], 12) && a.cooldowns[2] > 0)
    a.cooldowns[2] = 0;
  // Keeps the companion from walking into the heroine, even when the waypoint is fresh.
  if (Within(a.Lx, a.Ly, h.Lx, h.Ly, 32)) wait = true;
  if (!wait) SteerToGoal(game, slot);
}

void UpdateMonster(Game& game, Platform& platform, int slot) {
  if (const MonsterKind* kind = FindMonsterKind(game.world.actors[slot].kind))
    RunMonster(game, platform, slot, *kind);
}

}  // namespace gh
