#include "battle/actor_update.h"

#include "app/game.h"
#include "app/sounds/SoundGoingDown.h"
#include "battle/actor_animation.h"
#include "battle/actor_codes.h"
#include "battle/actor_kinds.h"
#include "battle/commands.h"
#include "battle/item_kinds.h"
#include "battle/monster_kinds.h"
#include "battle/monsters.h"
#include "battle/shot_hits.h"
#include "battle/skill_codes.h"
#include "battle/skills.h"
#include "battle/slide_push.h"
#include "battle/waves.h"
#include "platform/platform.h"

namespace gh {

namespace {

constexpr int kRemoveAfter = 1000;  // frames dead before the slot is freed
constexpr int kFailAfter = 20;      // frames the heroine lies before the mission is lost

void GoDown(Game& game, Platform& platform, Actor& a) {
  // Someone already dying (the crystal's break fells the heroine) falls silently.
  if (a.status == kStatusNone) PlaySoundEffect(platform, game.assets, SoundGoingDown);
  a.hp = 0;
  a.deathTimer = 0;
  a.animFrame = a.animTick = 0;
  a.moving = 0;
  a.action = kActionNone;
  a.cooldown = 0;
}

void DropStones(Game& game, Platform& platform, const Actor& a, const MonsterKind& kind) {
  const int roll = platform.Random(100);
  const int amount = platform.Random(kind.dropRoll) + kind.dropBase;
  if (roll > 25) return;
  // A full drop table leaves these stones unmade.
  if (Drop* drop = CreateDrop(game.world)) {
    drop->item = kStoneItem;
    drop->itemClass = 0;
    drop->amount = amount;
    drop->value = 2;
    drop->x = a.Lx;
    drop->y = a.Ly + 8;
  }
}

void UpdateDead(Game& game, Platform& platform, int slot) {
  World& w = game.world;
  Actor& a = w.actors[slot];
  if (a.status == kStatusDying) {
    if (a.animFrame < 1) a.animTick += 1;
    if (a.animTick > 5 && a.animFrame < 1) a.animTick = 0, a.animFrame += 1;
    if (slot == 0 && a.deathTimer == kFailAfter) FailMission(game, platform);
  }
  const MonsterKind* monster = FindMonsterKind(a.kind);
  if (monster && a.deathTimer == 0) {
    a.status = kStatusDying;
    DropStones(game, platform, a, *monster);
  }
  if (a.kind == kHeroine && a.deathTimer == 0) {
    a.status = kStatusDying;
    // The item on the pointer and the splitter are let go; what she held goes
    // back where it came from, to be banked with the rest.
    ReturnHeldItem(game);
    game.ui.heldState = kHeldNothing;
    CloseBagWindows(game);
  }
  a.deathTimer += 1;
  if (a.deathTimer > kRemoveAfter && slot != 0) {
    a.kind = 0;
    a.animFrame = a.animTick = 0;
    w.compactPasses += 5;
  }
}

void CountDown(Game& game, int slot) {
  World& w = game.world;
  Actor& a = w.actors[slot];
  for (int i = 0; i < 10; ++i) {
    if (a.cooldowns[i] <= 0) continue;
    a.cooldowns[i] -= 1;
    // A fully charged slide never waits on its reload.
    if (slot == 0 && a.cooldowns[i] > 0 && w.SkillSlot[i].skillId == kSkillSlide &&
        w.SkillSlot[i].charges >= w.SkillSlot[i].maxCharges) {
      a.cooldowns[i] = 0;
    }
  }
}

}  // namespace

void KeepInsideMap(Game& game, int slot) {
  const World& w = game.world;
  Actor& a = game.world.actors[slot];
  if (a.Ly < 240) a.Ly = 240;
  if (a.Lx < 240) a.Lx = 240;
  if (a.Ly > w.mapHeight) a.Ly = w.mapHeight;
  if (a.Lx > w.mapWidth) a.Lx = w.mapWidth;
}

void UpdateActor(Game& game, Platform& platform, int slot) {
  Actor& a = game.world.actors[slot];
  const int kind = a.kind;
  if (kind > 0 && ((a.hp <= 0 && a.deathTimer == 0) || (0 < a.hp && a.hp < 100))) {
    GoDown(game, platform, a);
  }
  if (kind > 0 && a.hp <= 0) {
    UpdateDead(game, platform, slot);
    return;
  }
  if (kind <= 0 || a.hp <= 0) return;  // a free slot

  CountDown(game, slot);
  AnimateActor(game, platform, slot);
  AdvanceEmerging(game, slot);
  MoveSlide(game, slot);
  if (kind == kCompanion) UpdateCompanion(game, platform, slot);
  UpdateMonster(game, platform, slot);
  KeepInsideMap(game, slot);
  PushApart(game, slot);
  TestShotHitsOnActor(game, platform, slot);
}

void UpdateActors(Game& game, Platform& platform) {
  World& w = game.world;
  IndexActorsForPushing(w);
  for (int slot = 0; slot < w.actorCount; ++slot) {
    UpdateActor(game, platform, slot);
    RefileActorForPushing(w, slot);
  }
  StopIndexingForPushing(w);
}

}  // namespace gh
