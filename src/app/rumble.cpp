/*
 * Compares this frame's health and bolt charges with those kept from the frame before, and sends
 * the pad at most one pulse. It has to run once a frame, after the rules.
 */
#include "app/rumble.h"

#include "app/game.h"
#include "battle/actor_kinds.h"
#include "battle/skill_codes.h"
#include "platform/platform.h"

namespace gh {

void RunRumble(Game& game, Platform& platform) {
  RumbleWatch& r = game.rumble;
  const World& w = game.world;
  const Actor& heroine = w.actors[0];
  const SkillRecord& bolt = w.SkillSlot[0];
  const bool fighting =
      (game.ui.scene == Battle || game.ui.scene == Paused) && heroine.kind == kHeroine;
  const bool holdsBolt = w.slotType[0] == kSlotSkill && bolt.skillId == kSkillBolt;
  const bool hit = fighting && heroine.hp < r.heroineHp;
  // The bolt that spent the last charge: its reload starts this very frame.
  const bool emptied = fighting && holdsBolt && r.boltCharges > 0 && bolt.charges <= 0 &&
                       bolt.rechargeTimer == bolt.rechargeTime;
  // Kept even when rumble is off, so that turning it on does not compare with old values. Outside
  // a battle the health is 0, so the first frame of a battle cannot count as a hit.
  r.heroineHp = fighting ? heroine.hp : 0;
  r.boltCharges = holdsBolt ? bolt.charges : 0;
  if (!game.settings.rumble || game.noRumble) return;
  // A hit wins when both happen in one frame.
  if (hit) platform.RumblePad(kHitRumble, kHitRumbleMs);
  else if (emptied) platform.RumblePad(kEmptyRumble, kEmptyRumbleMs);
}

}  // namespace gh
