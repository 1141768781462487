/*
 * Advances the shot table by one battle frame, slot by slot. Each slot first goes through expiry,
 * then the movement or countdown of its kind, then the prop test, and last the effect animation. A
 * shot that ends keeps its slot with kind 0 and life 0, and the next expiry step asks for
 * compaction, which closes the hole later. Raising shotStamp makes the actor hit test rebuild its
 * index.
 */
#include "battle/shots.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "battle/actor_codes.h"
#include "battle/monster_kinds.h"
#include "battle/props.h"
#include "battle/shot_kinds.h"
#include "platform/platform.h"

namespace gh {

namespace {

constexpr double kBoltSpeed = 4.0;
// Nothing here counts this down. It only has to stay above zero so that Expire leaves the fizzle
// alone until AnimateEffect ends it.
constexpr int kFizzleLife = 10;
// Outlasts the tongue's trip out and back, so FreeSegment normally ends a segment first.
constexpr int kSegmentLife = 250;
constexpr int kMaxPendingPasses = 1000;

bool ValidActor(int slot) { return slot >= 0 && slot < kActorCapacity; }

void EndShot(Shot& s) {
  s.kind = 0;
  s.life = 0;
  s.animFrame = 0;
  s.animTick = 0;
}

void Expire(World& w, Shot& s) {
  if (s.life >= 1) return;
  if (s.kind == kShotBolt) {
    s.kind = kShotFizzle;
    s.life = kFizzleLife;
    s.animFrame = 0;
    s.animTick = 0;
    return;
  }
  // Also for a slot already freed by its own rule (life 0): that is how the
  // holes left by swings, segments and effects ask for compaction.
  s.kind = 0;
  // The cap is tested before adding, so the backlog can reach 1002 but grows no further.
  if (w.shotCompactPasses < kMaxPendingPasses) w.shotCompactPasses += 3;
}

void AnimateSwing(Shot& s) {
  if (!FindBlowOf(s.kind)) return;
  ++s.animTick;
  if (s.animTick > 2 && s.animFrame < 2) {
    s.animTick = 0;
    ++s.animFrame;
  }
  if (s.animFrame >= 2 || s.anchorY < 1) EndShot(s);
}

// Shot angles point backward, from target to shooter, so subtracting moves the shot forward and a
// negative distance draws it back.
void StepAlong(Shot& s, double distance) {
  s.x -= std::cos(s.angle) * distance;
  s.y -= std::sin(s.angle) * distance;
}

// The tongue takes back its newest segment. Only one large monster is ever on
// the field, so the segment number alone names it.
void FreeSegment(World& w, int number) {
  for (int i = 0; i < w.tt; ++i) {
    Shot& seg = w.shots[i];
    if (seg.kind == kShotTongueSegment && seg.aux == number) {
      seg.kind = 0;
      seg.life = 0;
      return;
    }
  }
}

void PullHeldActor(World& w, const Shot& tip) {
  for (int i = 0; i < w.actorCount; ++i) {
    Actor& a = w.actors[i];
    if (a.action == kActionHeld && a.lastHitOwner == tip.owner) {
      a.Lx = tip.x;
      a.Ly = tip.y + 4;
      return;
    }
  }
}

void EndTongue(World& w, Platform& platform, Shot& tip) {
  if (ValidActor(tip.owner)) {
    Actor& owner = w.actors[tip.owner];
    owner.variant = 0;
    owner.melee[1] = 0;
    owner.melee[0] = 10;
    owner.cooldowns[1] = 60 + platform.Random(180);
  }
  // Done even when the owner slot is invalid, so the heroine is not left held by a tongue that has
  // ended.
  if (w.actors[0].action == kActionHeld) w.actors[0].action = kActionNone;
  EndShot(tip);
}

// The frame advances every 2 ticks: ten steps out (130 pixels), a 3-tick pause, ten steps back,
// then 5 ticks to the end, 48 frames from a fresh start. The tip's life must last that long, or
// Expire frees it without EndTongue resetting the owner.
void UpdateTongueTip(World& w, Platform& platform, int slot) {
  Shot& tip = w.shots[slot];
  --tip.life;
  tip.animTick = std::min(tip.animTick + 1, 100);
  if (tip.animTick > 1 && tip.animFrame <= 9) {
    tip.animTick = 0;
    ++tip.animFrame;
  }
  if (tip.animFrame > 9 && tip.animTick > 2 && tip.stage == 0) {
    tip.stage = 1;
    tip.animFrame = 0;
    tip.animTick = 0;
  }
  if (tip.animFrame > 0 && tip.animTick == 0) {
    if (tip.stage == 0) {
      // With no shot to be had the tip still steps out; FreeSegment later finds nothing under that
      // number.
      if (Shot* seg = CreateShot(w)) {
        seg->kind = kShotTongueSegment;
        seg->x = tip.x;
        seg->y = tip.y;
        seg->angle = tip.angle;
        seg->facing = tip.facing;
        seg->team = tip.team;
        seg->owner = tip.owner;
        seg->life = seg->maxLife = kSegmentLife;
        seg->damageMin = seg->damageMax = 100;
        seg->aux = tip.animFrame;
      }
      tip.aux = tip.animFrame;
      StepAlong(tip, kTongueStep);
    } else if (tip.aux > 0) {
      FreeSegment(w, tip.aux);
      --tip.aux;
      StepAlong(tip, -kTongueStep);
      PullHeldActor(w, tip);
    }
  }
  if (tip.animFrame > 9 && tip.animTick > 4 && tip.stage == 1 && tip.aux < 1)
    EndTongue(w, platform, tip);
}

// Four ticks per frame: an impact lasts 12 updates, a fizzle 16.
void AnimateEffect(Shot& s) {
  int frames = s.kind == kShotImpact ? 3 : s.kind == kShotFizzle ? 4 : 0;
  if (frames == 0) return;
  if (++s.animTick > 3) {
    s.animTick = 0;
    ++s.animFrame;
  }
  if (s.animFrame >= frames) EndShot(s);
}

}  // namespace

void UpdateShots(Game& game, Platform& platform) {
  World& w = game.world;
  ++w.shotStamp;  // the shots move: where they lay is known no more
  // The count is read again at every slot: segments spawned during the walk
  // are updated in the same frame.
  for (int slot = 0; slot < w.tt; ++slot) {
    Shot& s = w.shots[slot];
    Expire(w, s);
    if (s.kind == kShotBolt) {
      --s.life;
      StepAlong(s, kBoltSpeed);
    }
    if (s.kind == kShotWarningLine) {
      // Reached once, since Expire frees the line on the next frame.
      if (--s.life < 1 && ValidActor(s.owner)) {
        int& mark = w.actors[s.owner].cooldowns[1];
        if (mark > 0) mark = 0;
      }
    }
    AnimateSwing(s);
    if (s.kind == kShotTongueSegment) --s.life;
    if (s.kind == kShotTongueTip) UpdateTongueTip(w, platform, slot);
    HitPropsWithShot(game, platform, slot);
    AnimateEffect(s);
  }
}

}  // namespace gh
