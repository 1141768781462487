/*
 * Runs the heroine's two built-in skills from the skill bar. Upkeep comes before casting, so a
 * charge regained in a frame can be spent in that same frame. Casting a bolt adds an entry to the
 * shot table, while casting a slide only sets up the heroine's state, which the slide movement
 * then plays out. The reload waits sit in her cooldowns, which are set and read here but not
 * counted down.
 */
#include "battle/skills.h"

#include <cmath>

#include "app/game.h"
#include "app/sounds/SoundBoltCast.h"
#include "app/sounds/SoundSlideCast.h"
#include "battle/actor_codes.h"
#include "battle/commands.h"
#include "battle/geometry.h"
#include "battle/shot_kinds.h"
#include "battle/skill_codes.h"
#include "platform/platform.h"

namespace gh {

namespace {


// Pixel offsets from the heroine's position: the row is the aim code, the column the alternate
// flag.
constexpr MuzzleOffset kMuzzle[8][2] = {
    {{5, 5}, {11, 5}},   {{5, 5}, {5, 1}},    {{5, -3}, {5, -5}},  {{0, -9}, {0, -5}},
    {{6, 1}, {11, 1}},   {{13, -5}, {13, 0}}, {{15, -5}, {15, -3}}, {{13, 2}, {11, 5}},
};

void FireBolt(Game& game, Platform& platform, int k) {
  World& w = game.world;
  Actor& heroine = w.actors[0];
  SkillRecord& slot = w.SkillSlot[k];
  const auto& U = game.save.UpgradeLevels;  // as read from the record: any int

  // The mouse is in screen coordinates, so her world position is brought to the screen before the
  // two are compared.
  const double hx = heroine.Lx - w.cameraX, hy = heroine.Ly - w.cameraY;
  const double tx = w.mouseX - 8, ty = w.mouseY;

  slot.charges -= 1;
  slot.rechargeTimer = slot.rechargeTime;
  // Only the last charge starts the reload; UpkeepSkillBar refills the magazine once it reaches
  // zero.
  if (slot.charges <= 0) heroine.cooldowns[k] = slot.reloadTime;
  PlaySoundEffect(platform, game.assets, SoundBoltCast);

  const int aim = DirectionOf(hx - tx, hy - ty).code;
  const MuzzleOffset muzzle = BoltMuzzle(aim, slot.alternate);
  // The charge and the recharge are already spent, even if no shot can be created.
  if (Shot* bolt = CreateShot(w)) {
    bolt->kind = kShotBolt;
    bolt->x = heroine.Lx + muzzle.x;
    bolt->y = heroine.Ly + muzzle.y;
    // Points from the target back to her, as the shot update subtracts the step.
    bolt->angle = std::atan2(hy - ty, hx - tx);
    bolt->facing = heroine.facing;
    bolt->team = heroine.team;
    bolt->owner = 0;
    // Widened to 64 bits so that an extreme level cannot overflow before the clamp. Level 0 gives
    // 15 frames of flight, 60 pixels at 4 per frame.
    bolt->life = SaturatedInt(std::int64_t{U[3]} + 15);
    bolt->maxLife = bolt->life;
    bolt->anchorY = U[4];  // actors it may still pass through
    // At level 2 the damage runs from 500 to 1140.
    bolt->damageMin = SaturatedInt(100 * std::int64_t{U[0]} + 300);
    bolt->damageMax = SaturatedInt(120 * std::int64_t{U[0]} + 900);
  }
  slot.alternate = slot.alternate == 0 ? 1 : 0;
}

void StartSlide(Game& game, Platform& platform, int k) {
  World& w = game.world;
  Actor& heroine = w.actors[0];
  SkillRecord& slot = w.SkillSlot[k];

  PlaySoundEffect(platform, game.assets, SoundSlideCast);
  // Tested before the charge is taken: a slide from a full stock starts the reload, a later one
  // leaves the running reload alone.
  if (slot.charges == slot.maxCharges) heroine.cooldowns[k] = slot.reloadTime;
  slot.charges -= 1;
  // The end of the slide uses this to restart the recharge of the right slot.
  w.castSlot = k;
  const double hx = heroine.Lx - w.cameraX, hy = heroine.Ly - w.cameraY;
  const double tx = w.mouseX - 8, ty = w.mouseY - 8;
  heroine.knockAngle = std::atan2(hy - ty, hx - tx);
  heroine.action = kActionSlide;
  heroine.deathTimer = 0;  // the slide's frame counter
  heroine.walkFacing = heroine.facing;
  heroine.animFrame = 0;
  heroine.animTick = 0;
}

// Reads held state, not a fresh press, so holding the input casts again whenever the recharge
// allows. Slots past 1 have no trigger.
bool Triggered(Game& game, int k) {
  const InputState& in = game.input;
  if (k == 0) {
    return in.leftDown == 1 && in.leftTaken == 0 && !PointerOnStatusControl(game) &&
           !PointerOverBagWindow(game);
  }
  if (k == 1 && in.keySpace == 1) {
    // Set even if the slot then turns out to be unable to cast.
    game.input.spaceLatch = 1;
    return true;
  }
  return false;
}

}  // namespace

MuzzleOffset BoltMuzzle(int aimCode, int alternate) {
  // An aim code outside the table falls back to row 0 instead of reading past it.
  if (aimCode < 0 || aimCode > 7) aimCode = 0;
  return kMuzzle[aimCode][alternate == 1 ? 1 : 0];
}

void UpkeepSkillBar(Game& game) {
  World& w = game.world;
  Actor& heroine = w.actors[0];
  for (int k = 0; k < kSkillSlots; ++k) {
    SkillRecord& slot = w.SkillSlot[k];
    if (slot.rechargeTimer > 0) slot.rechargeTimer -= 1;
    if (slot.skillId == kSkillBolt && slot.charges <= 0 && heroine.cooldowns[k] == 0) {
      slot.charges = slot.maxCharges;
    }
    if (slot.skillId == kSkillSlide && slot.charges < slot.maxCharges &&
        heroine.cooldowns[k] == 0) {
      slot.charges += 1;
      // Starts again even when this charge fills the stock; the next slide from full sets it
      // afresh.
      heroine.cooldowns[k] = slot.reloadTime;
    }
  }
}

void CastSkills(Game& game, Platform& platform) {
  World& w = game.world;
  const Actor& heroine = w.actors[0];
  // Checked once, before the scan, so a slide begun in this loop does not stop a later slot.
  if (heroine.status > kStatusNone || heroine.action != kActionNone) return;
  for (int k = 0; k < kSkillSlots; ++k) {
    if (!Triggered(game, k)) continue;
    const SkillRecord& slot = w.SkillSlot[k];
    if (slot.rechargeTimer > 0 || slot.charges <= 0 || w.slotType[k] != kSlotSkill) continue;
    // Both casts let the scan go on, so the button and Space act together.
    if (slot.skillId == kSkillBolt) FireBolt(game, platform, k);
    else if (slot.skillId == kSkillSlide) StartSlide(game, platform, k);
  }
}

void RunSkillBar(Game& game, Platform& platform) {
  UpkeepSkillBar(game);
  CastSkills(game, platform);
}

}  // namespace gh
