/*
 * Steps the animation counters of living actors and releases monsters' attack shots at set counts.
 * UpdateActor calls AnimateActor and then AdvanceEmerging once a tick. Idling, walking, swinging,
 * the tongue and emerging all share animTick and animFrame, so the conditions on moving, action,
 * status and variant keep the cycles from disturbing the timed sequences.
 */
#include "battle/actor_animation.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "battle/actor_codes.h"
#include "battle/actor_kinds.h"
#include "battle/monster_kinds.h"
#include "platform/platform.h"

namespace gh {

namespace {

// A facing outside 0..7 takes the nearest end: -1 reads entry 0 and 9 reads entry 7.
PixelOffset ByFacing(const std::array<PixelOffset, 8>& table, int facing) {
  return table[std::size_t(std::clamp(facing, 0, 7))];
}

// A shot of the actor in `slot`, created with the fields every attack shares.
Shot* CreateAttackShot(Game& game, int slot, int kind, const PixelOffset& at, int life) {
  World& w = game.world;
  const Actor& a = w.actors[slot];
  Shot* shot = CreateShot(w);
  if (!shot) return nullptr;
  shot->kind = kind;
  shot->x = a.Lx + at.dx;
  shot->y = a.Ly + at.dy;
  shot->facing = a.facing;
  shot->team = a.team;
  shot->owner = slot;
  shot->life = life;
  shot->maxLife = life;
  return shot;
}

void WindUpTongue(Game& game, Platform& platform, int slot, const Grab& grab) {
  Actor& a = game.world.actors[slot];
  // Because of the cap, a wind-up threshold above 100 would never be met.
  a.animTick = std::min(a.animTick + 1, 100);
  // The later picture is tested first, so one call advances at most one picture.
  if (a.animTick >= grab.windUpTicks[1] && a.animFrame == 1) a.animTick = 0, a.animFrame = 2;
  if (a.animTick >= grab.windUpTicks[0] && a.animFrame == 0) a.animTick = 0, a.animFrame = 1;
  // The tick is zero here only on the call that entered picture 2; variant 3 then stops
  // AnimateActor from calling again.
  if (a.animFrame == 2 && a.animTick == 0) {
    a.variant = 3;
    const double aimX = a.goalX[0], aimY = a.goalY[0] + 8;
    PlaySoundEffect(platform, game.assets, grab.lashSound);
    if (Shot* tongue =
            CreateAttackShot(game, slot, grab.shotKind, ByFacing(grab.at, a.facing), grab.life)) {
      // The angle points from the aim back to the actor: with the aim 100 pixels to the right at
      // equal height it is atan2(0, -100), or pi.
      tongue->angle = std::atan2(a.Ly - aimY, a.Lx - aimX);
      tongue->damageMin = grab.damagePerLevel * a.level + grab.damageBase;
      tongue->damageMax = grab.damageMaxPerLevel * a.level + grab.damageMaxBase;
      tongue->aux = 0;
      tongue->stage = 0;
    }
  }
}

void RunSwing(Game& game, Platform& platform, int slot, const Swing& swing) {
  Actor& a = game.world.actors[slot];
  a.animTick += 1;
  if (a.animTick >= swing.ticks[2] && a.animFrame == 2) a.animTick = 0, a.animFrame = 3;
  if (a.animTick >= swing.ticks[1] && a.animFrame == 1) a.animTick = 0, a.animFrame = 2;
  if (a.animTick >= swing.ticks[0] && a.animFrame == 0) a.animTick = 0, a.animFrame = 1;
  // The exact match gives one blow a swing; blowTick must be below ticks[2], where picture 3 takes
  // over.
  if (a.animFrame == 2 && a.animTick == swing.blowTick) {
    a.melee[0] = 20;
    PlaySoundEffect(platform, game.assets, swing.swingSound);
    const PixelOffset at = ByFacing(swing.at, a.facing);
    if (Shot* blow = CreateAttackShot(game, slot, swing.shotKind, at, swing.life)) {
      blow->anchorY = 1;  // one hit
      blow->damageMin = swing.damagePerLevel * a.level + swing.damageBase;
      blow->damageMax = swing.damageMaxPerLevel * a.level + swing.damageMaxBase;
    }
  }
  // With ticks 10, 5, 8 and recover 12, picture 3 starts on call 23 and the swing ends on call 36.
  if (a.animFrame >= 3 && a.animTick > swing.recover)
    a.animFrame = a.animTick = 0, a.action = kActionNone;
}

}  // namespace

void CycleAnimation(Game& game, int slot, int ticksPerFrame, int frameCount) {
  Actor& a = game.world.actors[slot];
  a.animTick += 1;
  if (a.animTick >= ticksPerFrame) {
    a.animTick = 0;
    a.animFrame += 1;
  }
  // Tested on every call, so a higher picture left by another animation returns to the first at
  // once.
  if (a.animFrame >= frameCount) a.animFrame = a.animTick = 0;
}

// A monster walks only once it is out of its hole: its behaviour sets it
// walking, and it has none while it climbs out.
void AnimateActor(Game& game, Platform& platform, int slot) {
  Actor& a = game.world.actors[slot];
  const MonsterKind* monster = FindMonsterKind(a.kind);
  const Grab* grab = monster ? monster->grab : nullptr;

  // AdvanceEmerging drives the same counters, so the cycles must stay off meanwhile.
  const bool emerging = monster && a.status > kStatusNone;
  if (a.moving == 0 && a.action == kActionNone && !emerging && !(grab && a.variant > 0)) {
    CycleAnimation(game, slot, monster ? monster->idleTicks : a.kind == kHeroine ? 12 : 18, 6);
  }
  if (a.moving == 1 && a.action == kActionNone && !emerging) {
    CycleAnimation(game, slot, monster ? monster->walkTicks : 6, 6);
  }
  if (grab && a.variant == 2 && a.moving == 0) WindUpTongue(game, platform, slot, *grab);
  if (monster && a.action == kActionSwing && a.moving == 0)
    RunSwing(game, platform, slot, monster->swing);
}

void AdvanceEmerging(Game& game, int slot) {
  Actor& a = game.world.actors[slot];
  if (!FindMonsterKind(a.kind)) return;
  if (a.status != kStatusEmerging && a.status != kStatusEmerged) return;
  a.deathTimer += 1;
  a.animTick += 1;
  // At picture 4 the tick runs on, which the wait below needs.
  if (a.animTick >= 6 && a.animFrame < 4) a.animTick = 0, a.animFrame += 1;
  if (a.deathTimer > 150) {
    a.animFrame = a.animTick = 0;
    a.status = kStatusNone;
    a.deathTimer = 0;
  }
  // The first phase ends on call 37 (24 to reach picture 4, then 13). Resetting the picture keeps
  // the next test from passing in the same call; 24 more make 61.
  if (a.animFrame >= 4 && a.animTick > 12 && a.status == kStatusEmerging) {
    a.animFrame = a.animTick = 0;
    a.status = kStatusEmerged;
  }
  if (a.animFrame >= 4 && a.status == kStatusEmerged) {
    a.animFrame = a.animTick = 0;
    a.status = kStatusNone;
    // UpdateActor and UpdateDead take a zero deathTimer as a fresh death, so the borrowed counter
    // must go back to zero.
    a.deathTimer = 0;
  }
}

}  // namespace gh
