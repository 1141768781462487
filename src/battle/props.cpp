#include "battle/props.h"

#include "app/game.h"
#include "app/sounds/SoundCrystalStruck.h"
#include "battle/actor_codes.h"
#include "battle/damage.h"
#include "battle/floating_text_kinds.h"
#include "battle/prop_codes.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"
#include "battle/waves.h"
#include "platform/platform.h"

namespace gh {

namespace {

// The heroine's death timer when the crystal's break fails the mission: the
// failure picture fades in about 50 frames later.
constexpr int kDeathTimerAfterBreak = 51;
// Bolts fly through the crystal while it is this close to the heroine.
constexpr double kNearHeroine = 300;

// A serpent's swing lands on the crystal inside the same circle as on an
// actor, centred on the crystal's body, so blows from every side count.
constexpr double kSwingCx = 10, kSwingCy = -6, kSwingR = 24;

struct SideBox {
  int side;
  double x0, x1, y0, y1;
};
// The first box can never hold a point (its y range is empty); it is kept so
// the side numbers stay those of the game.
constexpr SideBox kBoltBoxes[] = {
    {1, 0, 24, 11, 10}, {2, 0, 24, -3, 5}, {3, 0, 9, -3, 10}, {4, 15, 24, -3, 10}};

int SideHit(const Shot& s, const Prop& p) {
  int side = 0;
  if (s.kind == kShotSerpentSwing) {
    double dx = s.x - (p.x + kSwingCx), dy = s.y - (p.y + kSwingCy);
    if (dx * dx + dy * dy <= kSwingR * kSwingR) side = 10;
    return side;
  }
  for (const SideBox& b : kBoltBoxes)
    if (p.x + b.x0 <= s.x && s.x <= p.x + b.x1 && p.y + b.y0 <= s.y && s.y <= p.y + b.y1)
      side = b.side;
  return side;
}

bool ShouldTest(const World& w, const Shot& s, const Prop& p) {
  const Actor& h = w.actors[0];
  bool crystal = p.kind == kCrystalProp;
  bool test = false;
  if (s.kind == kShotBolt) test = true;
  if (crystal && s.team == 0) test = false;
  if (crystal && p.hp > 99 && s.kind == kShotSerpentSwing && s.anchorY > 0) test = true;
  if (p.status == kPropBreaking) test = false;
  bool far = !(h.Lx - kNearHeroine <= p.x && p.x <= h.Lx + kNearHeroine &&
               h.Ly - kNearHeroine <= p.y && p.y <= h.Ly + kNearHeroine);
  if (p.kind <= 0 || s.life < 1 || far) test = true;
  return test;
}

void FailByBreak(Game& game, Platform& platform) {
  World& w = game.world;
  Actor& h = w.actors[0];
  h.deathTimer = kDeathTimerAfterBreak;
  h.status = kStatusDying;
  h.hp = 0;
  // Her death pictures are frames 0 and 1 of the row; whatever frame her
  // walk or stand was on would point outside the sheet.
  h.animFrame = 0;
  h.animTick = 0;
  FailMission(game, platform);
}

}  // namespace

void HitPropsWithShot(Game& game, Platform& platform, int shot) {
  World& w = game.world;
  Shot& s = w.shots[shot];
  for (int i = 0; i < w.mm; ++i) {
    Prop& p = w.props[i];
    if (!ShouldTest(w, s, p)) continue;
    if (SideHit(s, p) == 0) continue;
    if (s.kind == kShotSerpentSwing && p.kind == kCrystalProp && p.hp > 99 && s.anchorY > 0) {
      PlaySoundEffect(platform, game.assets, SoundCrystalStruck);
      ++p.strikes;
      --s.anchorY;
      int amount = RollDamage(platform, s.damageMin, s.damageMax);
      if (amount < 100) amount = 0;
      amount = DamageTaken(game, amount);
      p.hp -= amount;
      int drift = platform.Random(2);
      AppendFloatingText(game.ui.texts, kFloatRedNumber, p.x + 10, p.y - 4, amount, 0, drift);
    } else if (s.kind == kShotBolt) {
      s.kind = kShotImpact;
      s.life = 3;
      s.animFrame = 0;
      s.animTick = 0;
    }
  }
}

void UpdateProps(Game& game, Platform& platform) {
  World& w = game.world;
  for (int i = 0; i < w.mm; ++i) {
    Prop& p = w.props[i];
    if (p.kind <= 0) continue;
    if (p.hp < 100 && p.status == kPropWhole) {
      p.hp = 0;
      p.animFrame = 0;
      p.animTick = 0;
      p.status = kPropBreaking;
    }
    if (p.status == kPropBreaking) {
      // Frames 0..4 for 11 updates each, then frame 5 while the tick climbs
      // to 100: the crystal is gone 105 frames after it broke.
      p.animTick += 2;
      if (p.animTick > 20 && p.animFrame < 5) {
        p.animTick = 0;
        ++p.animFrame;
      }
      if (p.animTick == 100) {
        p.animTick = 0;
        p.status = kPropWhole;
        p.kind = 0;
        FailByBreak(game, platform);
      }
    }
    if (p.kind == kCrystalProp && p.hp >= 100 && p.status != kPropBreaking) {
      if (++p.animTick > 10) {
        p.animTick = 0;
        if (++p.animFrame > 5) p.animFrame = 0;
      }
    }
  }
}

}  // namespace gh
