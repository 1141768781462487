/*
 * Settles one touch of a shot on an actor: damage comes off hp, then come the sound and floating
 * number, then the shot's next state. ApplyHit ties the helpers together. It draws the damage roll
 * before the number's drift, so reordering them changes the results of a given random sequence.
 */
#include "battle/damage.h"

#include "app/game.h"
#include "app/sounds/SoundBoltHit.h"
#include "battle/actor_codes.h"
#include "battle/actor_kinds.h"
#include "battle/floating_text_kinds.h"
#include "battle/monster_kinds.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"
#include "platform/platform.h"

namespace gh {

namespace {

constexpr int kImpactLife = 3;

// Answers -1 for a kind without a sound, which ApplyHit then skips.
int HitSound(int kind) {
  if (kind == kShotBolt) return SoundBoltHit;
  if (const MonsterKind* blow = FindBlowOf(kind)) return blow->swing.hitSound;
  for (const MonsterKind& row : kMonsterKinds)
    if (row.grab && row.grab->shotKind == kind) return row.grab->hitSound;
  return -1;
}

}  // namespace

int RollDamage(Platform& platform, int min, int max) {
  const int roll = platform.Random(SaturatedInt(std::int64_t{max} - min));
  return SaturatedInt(std::int64_t{min} + roll);
}

int DamageTaken(const Game& game, int amount) {
  // A percentage, rounded toward zero: 155 at 50 gives 77.
  return SaturatedInt(std::int64_t{amount} * game.settings.damageTaken / 100);
}

void ApplyHit(Game& game, Platform& platform, int slot, int shot) {
  World& w = game.world;
  Actor& a = w.actors[slot];
  Shot& s = w.shots[shot];
  int k = s.kind;

  int amount = RollDamage(platform, s.damageMin, s.damageMax);
  // The cut comes before the heroine's share, so a roll of 150 at 50 percent still costs her 75.
  if (amount < 100) amount = 0;  // less than one shown point is dropped
  if (a.kind == kHeroine) amount = DamageTaken(game, amount);
  a.hp = SaturatedInt(std::int64_t{a.hp} - amount);
  if (k == kShotBolt || FindBlowOf(k)) {
    s.anchorY = SaturatedInt(std::int64_t{s.anchorY} - 1);  // a bolt's from the record
  }
  if (k == kShotBolt) s.aux = slot;
  if (int sound = HitSound(k); sound >= 0) PlaySoundEffect(platform, game.assets, sound);
  int drift = platform.Random(2);
  AppendFloatingText(game.ui.texts, a.team == 0 ? kFloatRedNumber : kFloatNumber, a.Lx + 10,
                     a.Ly - 4, amount, 0, drift);

  if (k == kShotBolt) {
    // The count has already dropped by one: a bolt arriving with 1 gets 0 and flies on; its next
    // hit makes -1 and turns the bolt itself into the impact.
    if (s.anchorY < 0) {
      s.kind = kShotImpact;
      s.life = kImpactLife;
      s.animFrame = 0;
      s.animTick = 0;
    } else {
      // The bolt flies on and leaves a burst where it passed through.
      double x = s.x, y = s.y;
      int team = s.team, owner = s.owner;
      if (Shot* burst = CreateShot(w)) {
        burst->kind = kShotImpact;
        burst->x = x;
        burst->y = y;
        burst->team = team;
        burst->owner = owner;
        burst->life = burst->maxLife = kImpactLife;
      }
    }
  }
  if (k == kShotTongueTip) {
    s.stage = 1;
    s.animFrame = 0;
    s.animTick = -4;
    // An actor busy with another action keeps it, but the owner is recorded either way.
    if (a.action == kActionNone) a.action = kActionHeld;
    a.lastHitOwner = s.owner;
  }
}

}  // namespace gh
