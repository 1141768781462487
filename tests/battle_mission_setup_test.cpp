// Mission set-up: the opening state of every mission.
#include <gtest/gtest.h>

#include <limits>

#include "app/game.h"
#include "battle/actor_kinds.h"
#include "battle/mission_setup.h"
#include "battle/missions.h"
#include "battle/monster_codes.h"
#include "battle/prop_codes.h"
#include "ui/mission_windows.h"
#include "support/recording_platform.h"

namespace gh {
namespace {

// Sets up missions through SetUpMission and compares the resulting world with fixed tables. One
// parameterised test opens every mission of the table and checks map, waves, actors and crystal,
// and a companion test makes sure that no mission lacks its row. The other tests look at what
// set-up takes from the saved enhancement levels and at what it clears or keeps when a new mission
// follows a battle. The mission number and the levels have to be in place before set-up is called.
struct MissionCase {
  int qid, width, height, waves;
  double heroX, heroY;
  int crystalHp;  // 0: no prop at all
};

class MissionSetUp : public ::testing::TestWithParam<MissionCase> {};

TEST_P(MissionSetUp, OpensTheMissionOfItsTable) {
  const MissionCase& c = GetParam();
  auto game = NewGame();
  test::RecordingPlatform platform;
  World& w = game->world;
  w.QID = c.qid;
  SetUpMission(*game, platform);

  EXPECT_EQ(w.mapWidth, c.width);
  EXPECT_EQ(w.mapHeight, c.height);
  EXPECT_EQ(w.waveCount, c.waves);
  EXPECT_EQ(w.sumlag, 1000);
  EXPECT_EQ(w.waveActive, 1);
  ASSERT_EQ(w.actorCount, 2);
  EXPECT_EQ(w.actors[0].kind, kHeroine);
  EXPECT_DOUBLE_EQ(w.actors[0].Lx, c.heroX);
  EXPECT_DOUBLE_EQ(w.actors[0].Ly, c.heroY);
  EXPECT_EQ(w.actors[1].kind, kCompanion);
  EXPECT_DOUBLE_EQ(w.actors[1].Lx, 200);  // the same spot on every map
  EXPECT_DOUBLE_EQ(w.actors[1].Ly, 380);
  EXPECT_EQ(w.actors[1].hp, 558000);
  EXPECT_EQ(w.actors[1].aiMode, 1);
  if (c.crystalHp == 0) {
    EXPECT_EQ(w.mm, 0);
  } else {
    // Stops here if there is no crystal, before its fields are read.
    ASSERT_EQ(w.mm, 1);
    EXPECT_EQ(w.props[0].kind, kCrystalProp);
    EXPECT_EQ(w.props[0].hp, c.crystalHp);
    EXPECT_EQ(w.props[0].maxHp, c.crystalHp);
    EXPECT_DOUBLE_EQ(w.props[0].x, 500);
    EXPECT_DOUBLE_EQ(w.props[0].y, 500);
  }
}

// One row for each mission of the table.
constexpr MissionCase kSetUps[] = {
    {0, 660, 660, 2, 420, 420, 0},      {1, 800, 800, 2, 470, 500, 30000},
    {2, 1000, 1000, 3, 670, 600, 0},    {3, 660, 660, 1, 420, 420, 0},
    {4, 800, 800, 1, 470, 500, 80000},
};

INSTANTIATE_TEST_SUITE_P(AllMissions, MissionSetUp, ::testing::ValuesIn(kSetUps));

// The rows must match the mission table in number and order, so a mission added there fails here
// until it gets a row.
TEST(MissionSetUpCases, EveryMissionOfTheTableHasItsCase) {
  ASSERT_EQ(int(std::size(kSetUps)), kMissionCount);
  for (int i = 0; i < kMissionCount; ++i) EXPECT_EQ(kSetUps[i].qid, i);
}

TEST(MissionSetUpSkills, EnhancementLevelsArmTheTwoBuiltInSkills) {
  struct Case {
    std::array<int, 8> U;
    int heroHp, boltCharges, boltReload, slideCharges, slideReload;
  };
  // The second row shows the plain sums: 3 extra bolts make 8 + 3 = 11, 40 off the reload makes
  // 240 - 40 = 200, and the slide gets 2 + 2 = 4 charges and 480 - 60 = 420. In the last row kMin
  // + 8 still fits in an int and is therefore kept as it is, while 240 - kMin in the row before it
  // would not fit and ends at kMax.
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Levels from a hand-edited record are used as they are; what they make
  // stops at the ends of the int range instead of wrapping round.
  for (const Case& c : {Case{{0, 0, 0, 0, 0, 0, 0, 0}, 5000, 8, 240, 2, 480},
                        Case{{1, 3, 40, 2, 1, 2, 60, 4}, 7000, 11, 200, 4, 420},
                        Case{{0, kMax, kMin, 0, 0, kMax, kMin, kMax}, kMax, kMax, kMax, kMax, kMax},
                        Case{{0, kMin, kMax, 0, 0, kMin, kMax, kMin}, kMin, kMin + 8,
                             240 - kMax, kMin + 2, 480 - kMax}}) {
    auto game = NewGame();
    test::RecordingPlatform platform;
    // Copied in before set-up, which turns the levels into health, charges and reload times.
    std::copy(c.U.begin(), c.U.end(), game->save.UpgradeLevels.begin());
    SetUpMission(*game, platform);
    const World& w = game->world;
    EXPECT_EQ(w.actors[0].hp, c.heroHp);
    EXPECT_EQ(w.actors[0].maxHp, c.heroHp);
    EXPECT_EQ(w.SkillSlot[0].skillId, 1);
    EXPECT_EQ(w.SkillSlot[0].charges, c.boltCharges);
    // Charges equal their maximum, so the skill starts the mission full.
    EXPECT_EQ(w.SkillSlot[0].maxCharges, c.boltCharges);
    EXPECT_EQ(w.SkillSlot[0].reloadTime, c.boltReload);
    EXPECT_EQ(w.SkillSlot[0].rechargeTime, 16);
    EXPECT_EQ(w.SkillSlot[1].skillId, 13);
    EXPECT_EQ(w.SkillSlot[1].charges, c.slideCharges);
    EXPECT_EQ(w.SkillSlot[1].reloadTime, c.slideReload);
    EXPECT_EQ(w.SkillSlot[1].rechargeTime, 12);
    EXPECT_EQ(w.slotType[0], 1);
    EXPECT_EQ(w.slotType[1], 1);
  }
}

TEST(MissionSetUpSkills, ANewMissionKeepsNothingOfTheLastBattleButBagsAndLaterSlots) {
  auto game = NewGame();
  test::RecordingPlatform platform;
  World& w = game->world;
  SetUpMission(*game, platform);
  // A battle that went badly: she fell, monsters and shots about, a window open.
  w.actors[0].status = 99;
  w.actors[0].deathTimer = 300;
  w.actors[0].hp = 0;
  w.actors[0].cooldowns[0] = 77;
  // These three leave extra entries in the actor, shot and drop lists, which the next set-up has
  // to drop.
  CreateActor(w)->kind = kSerpent;
  CreateShot(w)->kind = 1;
  CreateDrop(w)->item = 10;
  w.openBag[0] = 0;
  game->ui.statusActor = 0;
  w.bags[0].entries[0] = {10, 0, 12, 2, {}};
  // Slot 5 stands for the later slots, which must survive, while slot 0 is one of the two that
  // set-up arms anew.
  w.slotType[5] = 2;
  w.SkillSlot[5].skillId = 10;
  w.SkillSlot[0].rechargeTimer = 9;

  w.QID = 1;
  SetUpMission(*game, platform);
  // Runs after set-up and before the checks, so the closed bag and status window are the outcome
  // of both calls together.
  PlaceWindowsForMission(*game);

  // The heroine and the companion; the serpent is gone.
  EXPECT_EQ(w.actorCount, 2);
  EXPECT_EQ(w.tt, 0);
  EXPECT_EQ(w.dropCount, 0);
  EXPECT_EQ(w.actors[0].status, 0);
  EXPECT_EQ(w.actors[0].deathTimer, 0);
  EXPECT_EQ(w.actors[0].cooldowns[0], 0);
  EXPECT_EQ(w.actors[0].hp, 5000);
  EXPECT_EQ(w.SkillSlot[0].rechargeTimer, 0);
  EXPECT_EQ(w.openBag[0], -1);
  EXPECT_EQ(game->ui.statusActor, -1);
  EXPECT_EQ(game->ui.bagWindowX[0], 90);
  EXPECT_EQ(game->ui.bagWindowY[0], 90);
  EXPECT_EQ(w.recountPasses, 1);
  // The bag keeps its 12 stones even though the window showing it was closed.
  EXPECT_EQ(w.bags[0].entries[0].amount, 12);
  EXPECT_EQ(w.slotType[5], 2);
  EXPECT_EQ(w.SkillSlot[5].skillId, 10);
}

}  // namespace
}  // namespace gh
