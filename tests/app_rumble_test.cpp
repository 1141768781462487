// The controller's pulses for what befalls the heroine in a frame.
#include <gtest/gtest.h>

#include <functional>

#include "app/rumble.h"
#include "battle/skill_codes.h"
#include "combat_fake_platform.h"

namespace gh {
namespace {

// Records the pulses asked for, so that each case can compare them with what it expects. A pulse
// depends on what changed between two calls of RunRumble, so each case builds a fresh battle,
// calls it once, makes one change and calls it again.
struct RumblingPlatform : combat_test::FakePlatform {
  std::vector<std::pair<int, int>> pulses;  // strength, ms
  void RumblePad(int strength, int ms) override { pulses.emplace_back(strength, ms); }
};

TEST(Rumble, APulseWhenSheIsHitOrHerLastBoltLeavesAndNoneOtherwise) {
  using Pulses = std::vector<std::pair<int, int>>;
  const Pulses hit{{kHitRumble, kHitRumbleMs}}, empty{{kEmptyRumble, kEmptyRumbleMs}};
  struct Case {
    const char* what;
    std::function<void(Game&)> change;
    Pulses expected;
  };
  // Leaves the slot as a shot does: fewer charges and the recharge just begun. From 3 charges, 0
  // means the last bolt has gone and 2 means some remain.
  auto fire = [](Game& g, int charges) {
    SkillRecord& s = g.world.SkillSlot[0];
    s.charges = charges;
    s.rechargeTimer = s.rechargeTime;
  };
  // Lost health or charges alone are not enough: a cleared slot is no shot, and health that falls
  // to 0 at the base is no hit.
  const Case cases[] = {
      {"hit", [](Game& g) { g.world.actors[0].hp -= 250; }, hit},
      {"hit while paused", [](Game& g) { g.world.actors[0].hp -= 1; g.ui.scene = Paused; }, hit},
      {"healed", [](Game& g) { g.world.actors[0].hp += 250; }, {}},
      {"the last bolt", [&](Game& g) { fire(g, 0); }, empty},
      {"a bolt with more left", [&](Game& g) { fire(g, 2); }, {}},
      {"a full magazine swapped out of slot 0",
       [](Game& g) { g.world.SkillSlot[0] = {}; }, {}},
      {"back at the base, all new", [](Game& g) {
         g.ui.scene = Base;
         g.world.actors[0].hp = 0;
       }, {}},
      {"hit, rumble off in the settings",
       [](Game& g) { g.world.actors[0].hp -= 250; g.settings.rumble = false; }, {}},
      {"hit, --no-rumble", [](Game& g) { g.world.actors[0].hp -= 250; g.noRumble = 1; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<Game> game = combat_test::NewBattleGame();
    World& w = game->world;
    w.slotType[0] = kSlotSkill;
    w.SkillSlot[0].skillId = kSkillBolt;
    w.SkillSlot[0].charges = w.SkillSlot[0].maxCharges = 3;
    w.SkillSlot[0].rechargeTime = 10;
    RumblingPlatform platform;
    // This call gives the next one its state to compare with. Its own pulses would be recorded
    // too, so it must give none.
    RunRumble(*game, platform);  // the frame before
    c.change(*game);
    RunRumble(*game, platform);
    EXPECT_EQ(platform.pulses, c.expected);
  }
}

}  // namespace
}  // namespace gh
