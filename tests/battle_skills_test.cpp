// Skill casting: the bolt's magazine and reload, the slide's charges, and
// what stops a cast.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "app/game.h"
#include "battle/actor_update.h"
#include "battle/mission_setup.h"
#include "battle/skills.h"
#include "support/recording_platform.h"

namespace gh {
namespace {

class Skills : public ::testing::Test {
 protected:
  void SetUp() override {
    test::HandlesAreIds(*game);
    game->ui.scene = Battle;
    SetUpMission(*game, platform);
    game->world.cameraX = 272;
    game->world.cameraY = 315;  // she stands at screen (148, 105)
  }
  // The battle part of a frame that the skill bar depends on: the bar, then
  // the heroine's update (which counts her reloads down).
  void Frame() {
    RunSkillBar(*game, platform);
    UpdateActor(*game, platform, 0);
  }
  World& W() { return game->world; }

  std::unique_ptr<Game> game = NewGame();
  test::RecordingPlatform platform;
};

TEST_F(Skills, EightBoltsSixteenFramesApartThenTheWholeMagazineReturns) {
  game->input.leftDown = 1;
  game->world.mouseX = 300;
  game->world.mouseY = 113;
  std::vector<int> shotFrames;
  for (int frame = 0; frame < 400; ++frame) {
    const int before = W().tt;
    Frame();
    if (W().tt > before) shotFrames.push_back(frame);
    if (frame == 112) {
      EXPECT_EQ(W().SkillSlot[0].charges, 0);
      EXPECT_EQ(W().actors[0].cooldowns[0], 239);  // started at 240, counted once
    }
  }
  // The eighth starts a 240-frame reload; it runs out at the end of frame
  // 351, and frame 352 refills and fires again.
  EXPECT_EQ(shotFrames, (std::vector<int>{0, 16, 32, 48, 64, 80, 96, 112, 352, 368, 384}));
  EXPECT_EQ(std::count(platform.sounds.begin(), platform.sounds.end(), 108), 11);
}

TEST_F(Skills, ABoltLeavesHerHandFromAlternateMuzzlesWithItsEnhancements) {
  game->save.UpgradeLevels = {2, 0, 0, 5, 1};
  game->input.leftDown = 1;
  game->world.mouseX = 300;
  game->world.mouseY = 105;  // aim point (292, 105): straight right, code 6
  W().actors[0].facing = 3;
  CastSkills(*game, platform);
  ASSERT_EQ(W().tt, 1);
  const Shot& bolt = W().shots[0];
  EXPECT_EQ(bolt.kind, 1);
  EXPECT_DOUBLE_EQ(bolt.x, 420 + 15);
  EXPECT_DOUBLE_EQ(bolt.y, 420 - 5);
  EXPECT_NEAR(bolt.angle, std::numbers::pi, 1e-12);  // it steps by -cos, -sin: to the right
  EXPECT_EQ(bolt.facing, 3);             // hers, not the aim's
  EXPECT_EQ(bolt.life, 20);
  EXPECT_EQ(bolt.maxLife, 20);
  EXPECT_EQ(bolt.anchorY, 1);
  EXPECT_EQ(bolt.damageMin, 500);
  EXPECT_EQ(bolt.damageMax, 1140);
  EXPECT_EQ(bolt.team, 0);
  EXPECT_EQ(bolt.owner, 0);
  EXPECT_EQ(W().SkillSlot[0].alternate, 1);
  EXPECT_EQ(W().SkillSlot[0].rechargeTimer, 16);

  W().SkillSlot[0].rechargeTimer = 0;
  CastSkills(*game, platform);
  ASSERT_EQ(W().tt, 2);
  EXPECT_DOUBLE_EQ(W().shots[1].y, 420 - 3);
  EXPECT_EQ(W().SkillSlot[0].alternate, 0);
}

TEST_F(Skills, ABoltFromExtremeEnhancementLevelsStopsAtTheEndsOfTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int damageLevel, rangeLevel;
    int damageMin, damageMax, life;
  };
  for (const Case c : {Case{kMax, kMax, kMax, kMax, kMax},
                       Case{kMin, kMin, kMin, kMin, kMin + 15},
                       Case{-3, -20, 0, 540, -5}}) {
    SCOPED_TRACE(c.damageLevel);
    W().tt = 0;
    W().SkillSlot[0].rechargeTimer = 0;
    game->save.UpgradeLevels[0] = c.damageLevel;
    game->save.UpgradeLevels[3] = c.rangeLevel;
    game->input.leftDown = 1;
    CastSkills(*game, platform);
    ASSERT_EQ(W().tt, 1);
    EXPECT_EQ(W().shots[0].damageMin, c.damageMin);
    EXPECT_EQ(W().shots[0].damageMax, c.damageMax);
    EXPECT_EQ(W().shots[0].life, c.life);
  }
}

TEST_F(Skills, TheSlideRegainsOneChargePerReloadAndAFullBarNeverWaits) {
  SkillRecord& slide = W().SkillSlot[1];
  Actor& heroine = W().actors[0];
  game->input.keySpace = 1;
  CastSkills(*game, platform);
  EXPECT_EQ(slide.charges, 1);
  EXPECT_EQ(heroine.cooldowns[1], 480);  // cast at full charges starts the reload
  EXPECT_EQ(heroine.action, 14);
  EXPECT_EQ(W().castSlot, 1);
  EXPECT_EQ(game->input.spaceLatch, 1);
  EXPECT_EQ(platform.sounds, (std::vector<int>{124}));

  game->input.keySpace = 0;
  heroine.action = 0;
  slide.charges = 0;
  heroine.cooldowns[1] = 1;
  std::vector<int> charges;
  for (int frame = 0; frame < 963; ++frame) {
    Frame();
    if (frame == 0 || frame == 1 || frame == 480 || frame == 481 || frame == 962) {
      charges.push_back(slide.charges);
    }
  }
  // Frame 1 regains one and restarts the countdown, which runs out at the end
  // of frame 480; frame 481 regains the second, the bar is full and the new
  // countdown is dropped at once.
  EXPECT_EQ(charges, (std::vector<int>{0, 1, 1, 2, 2}));
  EXPECT_EQ(heroine.cooldowns[1], 0);
}

TEST_F(Skills, ButtonAndSpaceActInTheSameFrame) {
  game->input.leftDown = 1;
  game->input.keySpace = 1;
  game->world.mouseX = 20;
  game->world.mouseY = 113;
  CastSkills(*game, platform);
  EXPECT_EQ(W().tt, 1);
  EXPECT_EQ(W().actors[0].action, 14);
  EXPECT_EQ(platform.sounds, (std::vector<int>{108, 124}));
}

TEST_F(Skills, NothingIsCastWhenBusyTakenOrNotReady) {
  struct Case {
    const char* why;
    void (*set)(Game&);
  };
  const Case cases[] = {
      {"sliding", [](Game& g) { g.world.actors[0].action = 14; }},
      {"dying", [](Game& g) { g.world.actors[0].status = 99; }},
      {"press taken", [](Game& g) { g.input.leftTaken = 1; }},
      {"recharging", [](Game& g) { g.world.SkillSlot[0].rechargeTimer = 1; }},
      {"no charges", [](Game& g) { g.world.SkillSlot[0].charges = 0; }},
      {"item link", [](Game& g) { g.world.slotType[0] = 2; }},
      {"over a bag window", [](Game& g) { g.ui.hoverWindow = 0; }},
  };
  for (const Case& c : cases) {
    auto game = NewGame();
    test::RecordingPlatform platform;
    SetUpMission(*game, platform);
    game->input.leftDown = 1;
    c.set(*game);
    CastSkills(*game, platform);
    EXPECT_EQ(game->world.tt, 0) << c.why;
  }
}

TEST_F(Skills, TheBoltMagazineRefillsOnlyWhenTheReloadHasRunOut) {
  SkillRecord& bolt = W().SkillSlot[0];
  bolt.charges = 0;
  bolt.rechargeTimer = 3;
  W().actors[0].cooldowns[0] = 1;
  UpkeepSkillBar(*game);
  EXPECT_EQ(bolt.charges, 0);
  EXPECT_EQ(bolt.rechargeTimer, 2);
  W().actors[0].cooldowns[0] = 0;
  UpkeepSkillBar(*game);
  EXPECT_EQ(bolt.charges, 8);
}

}  // namespace
}  // namespace gh
