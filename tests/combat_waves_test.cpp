/*
 * Drives RunWaves one frame at a time and checks when groups of monsters come out, what they are
 * made of and when the battle is won. The counter sumlag climbs from call to call. At the
 * threshold the next group comes out or, once the wave's groups are used up and its monsters dead,
 * the next wave begins or the battle ends with result 5. Start sets this state by hand with the
 * counter already at 1000, so the first group comes on the first call.
 */
#include <gtest/gtest.h>

#include "battle/actor_kinds.h"
#include "battle/monster_codes.h"
#include "battle/waves.h"
#include "combat_fake_platform.h"

namespace gh {
namespace {

using combat_test::AddActor;
using combat_test::FakePlatform;

struct Waves_ : ::testing::Test {
  std::unique_ptr<Game> game = combat_test::NewBattleGame();
  World& w = game->world;
  FakePlatform platform;

  void Start(int qid, int waveCount) {
    w.QID = qid;
    w.waveCount = waveCount;
    w.waveIndex = w.groupIndex = 0;
    w.waveActive = 1;
    w.sumlag = 1000;
    w.battleResult = 0;
  }
  // Killing only empties the hit points: the slots and the actor count stay as they were.
  void KillMonsters() {
    for (int i = 0; i < w.actorCount; ++i)
      if (w.actors[i].team == -1) w.actors[i].hp = 0;
  }
  // Counts by team alone, so monsters that are dead but still in the table are included.
  int Monsters() const {
    int n = 0;
    for (int i = 0; i < w.actorCount; ++i) n += w.actors[i].team == -1;
    return n;
  }
};

struct ScheduleCase {
  int qid, waveCount;
  int winFrame;                 // every monster dies as soon as it appears
  std::vector<int> groupFrames; // frames in which a group comes out
  int monsters;
};

TEST_F(Waves_, EachMissionsScheduleAndTheExactFrameOfTheWin) {
  // A group comes out when sumlag reaches the threshold; on an empty field it
  // climbs 21 a frame (1000 takes 48 frames, 600 29, 500 24, 400 20), and a
  // cleared wave restarts it at 900 (5 frames to 1000, 1 to 500 or 400).
  const ScheduleCase cases[] = {
      {0, 2, 198, {1, 49, 102, 150}, 4},
      {1, 2, 102, {1, 54}, 5},
      {2, 3, 159, {1, 50, 74, 99, 119, 139}, 3 + 8 + 15},
      {3, 1, 49, {1}, 3},
      {4, 1, 88, {1, 30, 59}, 3 + 7 + 7},
  };
  ASSERT_EQ(int(std::size(cases)), kMissionCount) << "a schedule case for every mission";
  for (const ScheduleCase& c : cases) {
    SCOPED_TRACE(c.qid);
    // Back to the heroine alone, so the previous mission's dead do not stay in the table.
    w.actorCount = 1;
    Start(c.qid, c.waveCount);
    std::vector<int> groupFrames;
    int frame = 0, created = 0;
    while (w.battleResult == 0 && frame < 2000) {
      ++frame;
      // Growth of the table stands for the number created, which holds as long as RunWaves takes
      // no one out of it.
      int before = w.actorCount;
      RunWaves(*game, platform);
      if (w.actorCount > before) groupFrames.push_back(frame);
      created += w.actorCount - before;
      // Comes after the frame is measured, so the field is empty from the next frame on and the
      // counter climbs by its full 21.
      KillMonsters();
    }
    EXPECT_EQ(frame, c.winFrame);
    EXPECT_EQ(groupFrames, c.groupFrames);
    EXPECT_EQ(created, c.monsters);
    EXPECT_EQ(w.battleResult, 5);
    EXPECT_EQ(w.waveActive, 0);
    EXPECT_EQ(w.waveIndex, 0);
    EXPECT_EQ(w.resultTimer, 0);
  }
}

TEST_F(Waves_, MonstersComeFromTheScheduleWithHitPointsAndPlaceDrawnInThatOrder) {
  Start(2, 3);
  w.waveIndex = 2;
  // 399 + 21 passes the threshold of 400 that this wave uses, so one call is enough.
  w.sumlag = 399;
  w.QID = 2;
  // Each monster takes three draws: hit points, x, y. The first gets 5, 6, 7, hence 800 + 5 + 400
  // = 1205 at 340 + 6, 680 + 7. The third begins with the seventh draw, 3600, hence 1600 + 3600 +
  // 400 = 5600.
  platform.randoms = {5, 6, 7, 0, 0, 0, 3600, 100, 100};
  RunWaves(*game, platform);
  ASSERT_EQ(Monsters(), 5);
  // One sound for the group of five, not one for each monster.
  EXPECT_EQ(platform.played, std::vector<int>{129});
  const Actor& first = w.actors[1];
  EXPECT_EQ(first.kind, kSerpent);
  EXPECT_EQ(first.level, 1);
  EXPECT_EQ(first.hp, 800 + 5 + 400);
  EXPECT_EQ(first.maxHp, first.hp);
  EXPECT_DOUBLE_EQ(first.Lx, 346);
  EXPECT_DOUBLE_EQ(first.Ly, 687);
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.team, -1);
  EXPECT_EQ(first.aiMode, 1);
  EXPECT_DOUBLE_EQ(first.speed, 1.2);
  // The range grows with the level, 1800 for each plus 1600: 3400 here and 5200 for the level-2
  // serpent.
  EXPECT_EQ(platform.randomMaxAsked[0], 1800 + 1600);
  EXPECT_EQ(platform.randomMaxAsked[1], 100);
  const Actor& third = w.actors[3];  // the level-2 serpent
  EXPECT_EQ(third.level, 2);
  EXPECT_EQ(third.hp, 1600 + 3600 + 400);
  EXPECT_DOUBLE_EQ(third.Lx, 440);
  EXPECT_EQ(platform.randomMaxAsked[6], 2 * 1800 + 1600);
}

TEST_F(Waves_, MissionFourSpreadsItsMonstersOver400AndSendsSomeForTheCrystal) {
  Start(4, 1);
  // Draws now give the top of their range, so the brute shows its largest hit points, 12000 +
  // 26000 = 38000.
  platform.randomMax = true;
  RunWaves(*game, platform);
  ASSERT_EQ(Monsters(), 3);
  const Actor& brute = w.actors[1];
  EXPECT_EQ(brute.kind, kBrute);
  EXPECT_EQ(brute.hp, 12000 + 26000);
  EXPECT_DOUBLE_EQ(brute.Lx, 770);
  EXPECT_DOUBLE_EQ(brute.Ly, 840);
  EXPECT_EQ(w.actors[2].aiMode, 50);
  EXPECT_EQ(w.actors[3].aiMode, 50);
}

TEST_F(Waves_, AWaveIsNotOverWhileAnEarlierGroupStillLives) {
  Start(0, 2);
  RunWaves(*game, platform);
  ASSERT_EQ(Monsters(), 1);
  w.sumlag = 999;
  RunWaves(*game, platform);  // second group
  ASSERT_EQ(Monsters(), 2);
  w.actors[2].hp = 99;  // dead, though not yet removed
  // A companion is on team 0 and must neither hold the wave open nor slow the climb of 21.
  AddActor(w, kCompanion, 0, 200, 380);
  w.sumlag = 999;
  RunWaves(*game, platform);
  EXPECT_EQ(w.waveIndex, 0);
  EXPECT_EQ(w.groupIndex, 3);  // keeps counting past the last group
  EXPECT_EQ(w.sumlag, 0);
  w.actors[1].hp = 0;
  // 978 + 21 = 999 is one short of the threshold, so the step can be read before the next call
  // passes 1000 and restarts the counter at 900.
  w.sumlag = 978;
  RunWaves(*game, platform);
  EXPECT_EQ(w.sumlag, 999);  // 21 a frame on an empty field
  RunWaves(*game, platform);
  EXPECT_EQ(w.waveIndex, 1);
  EXPECT_EQ(w.sumlag, 900);
  EXPECT_EQ(Monsters(), 2);  // the next wave comes in a later frame
}

// The counter is already at the threshold, so a group would come out at once if the decided battle
// did not stop it.
TEST_F(Waves_, NothingRunsOnceTheBattleIsDecided) {
  Start(0, 2);
  w.battleResult = 1;
  RunWaves(*game, platform);
  EXPECT_EQ(w.sumlag, 1000);
  EXPECT_EQ(Monsters(), 0);
}

// Room is left for one of the group's three: the brute goes in and the others are dropped, yet
// groupIndex moves on to 1 as for a full group.
TEST_F(Waves_, AFullActorTableRefusesTheGroup) {
  Start(4, 1);
  while (w.actorCount < kActorCapacity - 1) AddActor(w, kCompanion, 0, 0, 0);
  RunWaves(*game, platform);
  EXPECT_EQ(w.actorCount, kActorCapacity);
  EXPECT_EQ(w.actors[kActorCapacity - 1].kind, kBrute);
  EXPECT_EQ(w.groupIndex, 1);
}

}  // namespace
}  // namespace gh
