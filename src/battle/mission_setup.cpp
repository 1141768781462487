/*
 * Builds the opening state of a battle from the mission's row and the saved enhancement levels.
 * The old tables are emptied first, then the map, waves and skills are set, and the actors and
 * crystal are created last. The heroine has to be the first actor made, because the battle code
 * reaches her as actors[0].
 */
#include "battle/mission_setup.h"

#include "app/game.h"
#include "battle/actor_codes.h"
#include "battle/actor_kinds.h"
#include "battle/missions.h"
#include "battle/prop_codes.h"
#include "battle/skill_codes.h"
#include "platform/platform.h"

namespace gh {

const Mission& MissionPlanOf(int qid) {
  const Mission* mission = FindMission(qid);
  return mission != nullptr ? *mission : kMissions[0];
}

void SetUpMission(Game& game, Platform& platform) {
  World& w = game.world;
  const auto& U = game.save.UpgradeLevels;  // as read from the record: any int
  platform.SetFontThickness(1);

  w.actorCount = 0;
  w.dropCount = 0;
  w.mm = 0;
  w.tt = 0;

  const Mission& plan = MissionPlanOf(w.QID);
  w.mapWidth = plan.mapWidth;
  w.mapHeight = plan.mapHeight;
  w.waveCount = WaveCountOf(plan);
  w.waveIndex = 0;
  w.groupIndex = 0;
  w.waveActive = 1;
  // The first waves in the mission table have thresholds of 1000 or less; a higher one would not
  // be reached at once.
  w.sumlag = 1000;  // the first spawn group comes on the first battle frame

  w.recountPasses = 1;
  CloseBagWindows(game);

  // The two built-in skills; slots 2-9 keep what the player put there.
  SkillRecord& bolt = w.SkillSlot[0];
  // Wipes what the last battle left in the slot before the fields are filled in.
  bolt = SkillRecord{};
  bolt.skillId = kSkillBolt;
  // Each level takes one off the reload and, below, adds one charge: level 40 reloads in 200, and
  // level 3 holds 11 bolts.
  bolt.reloadTime = SaturatedInt(240 - std::int64_t{U[2]});
  bolt.maxCharges = SaturatedInt(std::int64_t{U[1]} + 8);
  bolt.charges = bolt.maxCharges;
  bolt.rechargeTime = 16;
  w.slotType[0] = kSlotSkill;

  SkillRecord& slide = w.SkillSlot[1];
  slide = SkillRecord{};
  slide.skillId = kSkillSlide;
  slide.reloadTime = SaturatedInt(480 - std::int64_t{U[6]});
  slide.maxCharges = SaturatedInt(std::int64_t{U[5]} + 2);
  slide.charges = slide.maxCharges;
  slide.rechargeTime = 12;
  w.slotType[1] = kSlotSkill;

  Actor* heroine = CreateActor(w);
  heroine->kind = kHeroine;
  // Level 2 gives 6000, which is 60 shown points at 100 hp each; the product is taken in 64 bits
  // because the saved level can be any int.
  heroine->hp = heroine->maxHp = SaturatedInt(500 * std::int64_t{U[7]} + 5000);
  heroine->team = 0;
  heroine->status = kStatusNone;
  heroine->Lx = plan.startX;
  heroine->Ly = plan.startY;
  heroine->bagIndex = 0;
  w.bags[0].bagOwner = 0;

  // The companion starts at the same spot on every map.
  Actor* companion = CreateActor(w);
  companion->kind = kCompanion;
  companion->facing = 1;
  // Fixed, unlike the heroine's: no enhancement level changes it.
  companion->hp = companion->maxHp = 558000;
  companion->Lx = 200;
  companion->Ly = 380;
  companion->Lz = 0;
  companion->team = 0;
  companion->aiMode = kAiHunt;
  companion->speed = 1.2;

  // A row with crystalHp 0 has nothing to defend, so no prop is made.
  if (plan.crystalHp > 0) {
    Prop* crystal = CreateProp(w);
    crystal->kind = kCrystalProp;
    crystal->hp = crystal->maxHp = plan.crystalHp;
    crystal->status = kPropWhole;
    crystal->x = 500;
    crystal->y = 500;
  }
}

}  // namespace gh
