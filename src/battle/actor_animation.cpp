#include "battle/actor_animation.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "app/sounds/SoundBruteSwing.h"
#include "app/sounds/SoundSerpentSwing.h"
#include "app/sounds/SoundTongueLash.h"
#include "battle/actor_codes.h"
#include "battle/actor_kinds.h"
#include "battle/monster_kinds.h"
#include "platform/platform.h"

namespace gh {

namespace {


struct Offset {
  int dx, dy;
};

constexpr Offset kTongueOffset[8] = {{12, 6},   {-12, 6}, {-20, 0}, {-20, -20},
                                     {0, -20},  {15, -18}, {17, -10}, {17, 6}};
constexpr Offset kBruteBlowOffset[8] = {{10, 8},  {10, 8},   {0, 8},  {0, 0},
                                        {2, -10}, {15, -10}, {17, 0}, {10, 8}};
constexpr Offset kSerpentBlowOffset[8] = {{6, -2},  {-3, 0},   {2, 8},  {0, -10},
                                          {2, -13}, {15, -10}, {17, 0}, {17, 0}};

Offset ByFacing(const Offset (&table)[8], int facing) {
  return table[std::clamp(facing, 0, 7)];
}

// A shot of the actor in `slot`, created with the fields every attack shares.
Shot* CreateAttackShot(Game& game, int slot, int kind, const Offset& at, int life) {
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

void WindUpTongue(Game& game, Platform& platform, int slot) {
  Actor& a = game.world.actors[slot];
  a.animTick = std::min(a.animTick + 1, 100);
  if (a.animTick >= 8 && a.animFrame == 1) a.animTick = 0, a.animFrame = 2;
  if (a.animTick >= 4 && a.animFrame == 0) a.animTick = 0, a.animFrame = 1;
  if (a.animFrame == 2 && a.animTick == 0) {
    a.variant = 3;
    const double aimX = a.goalX[0], aimY = a.goalY[0] + 8;
    PlaySoundEffect(platform, game.assets, SoundTongueLash);
    if (Shot* tongue = CreateAttackShot(game, slot, 401, ByFacing(kTongueOffset, a.facing), 250)) {
      tongue->angle = std::atan2(a.Ly - aimY, a.Lx - aimX);
      tongue->damageMin = 2000 * a.level + 4000;
      tongue->damageMax = 2500 * a.level + 5200;
      tongue->aux = 0;
      tongue->stage = 0;
    }
  }
}

void SwingBrute(Game& game, Platform& platform, int slot) {
  Actor& a = game.world.actors[slot];
  a.animTick += 1;
  if (a.animTick >= 2 && a.animFrame == 2) a.animTick = 0, a.animFrame = 3;
  if (a.animTick >= 8 && a.animFrame == 1) a.animTick = 0, a.animFrame = 2;
  if (a.animTick >= 4 && a.animFrame == 0) a.animTick = 0, a.animFrame = 1;
  if (a.animFrame == 2 && a.animTick == 1) {
    a.melee[0] = 20;
    PlaySoundEffect(platform, game.assets, SoundBruteSwing);
    if (Shot* blow = CreateAttackShot(game, slot, 400, ByFacing(kBruteBlowOffset, a.facing), 50)) {
      blow->anchorY = 1;  // one hit
      blow->damageMin = 2000 * a.level + 4800;
      blow->damageMax = 2500 * a.level + 6400;
    }
  }
  if (a.animFrame >= 3 && a.animTick > 18) a.animFrame = a.animTick = 0, a.action = kActionNone;
}

void SwingSerpent(Game& game, Platform& platform, int slot) {
  Actor& a = game.world.actors[slot];
  a.animTick += 1;
  if (a.animTick >= 1 && a.animFrame == 2) a.animTick = 0, a.animFrame = 3;
  if (a.animTick >= 5 && a.animFrame == 1) a.animTick = 0, a.animFrame = 2;
  if (a.animTick >= 2 && a.animFrame == 0) a.animTick = 0, a.animFrame = 1;
  // The blow lands in the very frame the third picture is reached.
  if (a.animFrame == 2 && a.animTick == 0) {
    a.melee[0] = 20;
    PlaySoundEffect(platform, game.assets, SoundSerpentSwing);
    if (Shot* blow =
            CreateAttackShot(game, slot, 410, ByFacing(kSerpentBlowOffset, a.facing), 50)) {
      blow->anchorY = 1;
      blow->damageMin = 200 * a.level + 400;
      blow->damageMax = 300 * a.level + 800;
    }
  }
  if (a.animFrame >= 3 && a.animTick > 10) a.animFrame = a.animTick = 0, a.action = kActionNone;
}

bool IsMonster(int kind) { return kind == kSerpent || kind == kBrute; }

}  // namespace

void CycleAnimation(Game& game, int slot, int ticksPerFrame, int frameCount) {
  Actor& a = game.world.actors[slot];
  a.animTick += 1;
  if (a.animTick >= ticksPerFrame) {
    a.animTick = 0;
    a.animFrame += 1;
  }
  if (a.animFrame >= frameCount) a.animFrame = a.animTick = 0;
}

void AnimateActor(Game& game, Platform& platform, int slot) {
  Actor& a = game.world.actors[slot];
  const int kind = a.kind;

  const bool emerging = IsMonster(kind) && a.status > kStatusNone;
  if (a.moving == 0 && a.action == kActionNone && !emerging && !(kind == kBrute && a.variant > 0)) {
    CycleAnimation(game, slot, kind == kHeroine ? 12 : 18, 6);
  }
  if (a.moving == 1 && a.action == kActionNone && !(kind == kSerpent && a.status > kStatusNone)) {
    CycleAnimation(game, slot, kind == kBrute ? 10 : 6, 6);
  }
  if (kind == kBrute && a.variant == 2 && a.moving == 0) WindUpTongue(game, platform, slot);
  if (a.action == kActionSwing && a.moving == 0) {
    if (kind == kBrute) SwingBrute(game, platform, slot);
    else if (kind == kSerpent) SwingSerpent(game, platform, slot);
  }
}

void AdvanceEmerging(Game& game, int slot) {
  Actor& a = game.world.actors[slot];
  if (!IsMonster(a.kind) || (a.status != kStatusEmerging && a.status != kStatusEmerged)) return;
  a.deathTimer += 1;
  a.animTick += 1;
  if (a.animTick >= 6 && a.animFrame < 4) a.animTick = 0, a.animFrame += 1;
  if (a.deathTimer > 150) {
    a.animFrame = a.animTick = 0;
    a.status = kStatusNone;
    a.deathTimer = 0;
  }
  if (a.animFrame >= 4 && a.animTick > 12 && a.status == kStatusEmerging) {
    a.animFrame = a.animTick = 0;
    a.status = kStatusEmerged;
  }
  if (a.animFrame >= 4 && a.status == kStatusEmerged) {
    a.animFrame = a.animTick = 0;
    a.status = kStatusNone;
    a.deathTimer = 0;
  }
}

}  // namespace gh
