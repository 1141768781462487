#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/assets.h"
#include "app/autopilot.h"
#include "app/headless_run.h"
#include "app/main_loop.h"
#include "app/save_record.h"
#include "app/sounds/SoundPortalLeave.h"
#include "battle/battle_result.h"
#include "battle/geometry.h"
#include "battle/item_kinds.h"
#include "battle/monster_codes.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"
#include "battle/skill_codes.h"
#include "battle/skills.h"
#include "combat_fake_platform.h"
#include "input/menu_entry.h"
#include "support/temp_dir.h"
#include "ui/screens.h"

namespace gh {
namespace {

using combat_test::AddActor;
using combat_test::AddShot;

struct Autopilot_ : ::testing::Test {
  std::unique_ptr<Game> game = combat_test::NewBattleGame();
  World& w = game->world;
  Actor& h = w.actors[0];
  std::unique_ptr<InputSource> pilot = MakeAutopilot(*game);

  void SetUp() override {
    w.cameraX = h.Lx - 148;
    w.cameraY = h.Ly - 105;
    w.SkillSlot[0] = {};
    w.SkillSlot[0].skillId = 1;
    w.SkillSlot[0].charges = 8;
    w.slotType[1] = 1;
    w.SkillSlot[1].skillId = 13;
    w.SkillSlot[1].charges = 2;
  }
  Actor& Monster(double dx, double dy) {
    Actor& m = AddActor(w, kSerpent, -1, h.Lx + dx, h.Ly + dy);
    m.aiMode = 1;
    return m;
  }
  struct Input {
    bool w, a, s, d, space, left;
    int x, y;
  };
  Input Next() {
    game->app.frameCounter += 1;  // a new main-loop pass: the autopilot decides afresh
    Input in{};
    in.w = pilot->IsKeyDown(Key::W) == 1;
    in.a = pilot->IsKeyDown(Key::A) == 1;
    in.s = pilot->IsKeyDown(Key::S) == 1;
    in.d = pilot->IsKeyDown(Key::D) == 1;
    in.space = pilot->IsKeyDown(Key::Space) == 1;
    in.left = (pilot->MouseButtons() & kMouseLeft) != 0;
    pilot->MousePosition(&in.x, &in.y);
    return in;
  }
};

TEST_F(Autopilot_, FiresAtAMonsterInReachWithAOneFramePressAlongALineThroughItsBody) {
  for (auto [dx, dy] : {std::pair{40.0, 10.0}, std::pair{-30.0, -35.0}, std::pair{5.0, 45.0}}) {
    SCOPED_TRACE(::testing::Message() << dx << "," << dy);
    w.actorCount = 1;
    Actor& m = Monster(dx, dy);
    Input in = Next();
    EXPECT_TRUE(in.left);
    EXPECT_FALSE(in.w || in.a || in.s || in.d);
    // The bolt leaves her hand and heads for pointer - (8, 0): it must pass
    // within the middle of the monster's touch box (x 4..18, y 0..16).
    double hx = h.Lx - w.cameraX, hy = h.Ly - w.cameraY;
    double angle = std::atan2(hy - in.y, hx - (in.x - 8));
    int code = FacingCodeOfDegrees(angle * 180 / 3.141592653589793);
    MuzzleOffset muzzle = BoltMuzzle(code, 0);
    bool passes = false;
    for (double x = h.Lx + muzzle.x, y = h.Ly + muzzle.y, t = 0; t < 20; ++t) {
      x -= std::cos(angle) * 4;
      y -= std::sin(angle) * 4;
      passes |= m.Lx + 4 <= x && x <= m.Lx + 18 && m.Ly <= y && y <= m.Ly + 16;
    }
    EXPECT_TRUE(passes);
    // A press of one frame: held on, the button would halve her speed.
    EXPECT_FALSE(Next().left);
  }
}

TEST_F(Autopilot_, WalksTowardAFarMonsterAndAwayFromOneAboutToStrike) {
  Monster(120, 0);
  Input in = Next();
  EXPECT_TRUE(in.d);
  EXPECT_FALSE(in.left);
  w.actorCount = 1;
  Actor& m = Monster(-25, 0);
  m.action = 1;
  in = Next();
  EXPECT_TRUE(in.d);
  EXPECT_FALSE(in.a);
  EXPECT_FALSE(in.left);  // aiming would halve her speed
}

TEST_F(Autopilot_, SlidesAcrossTheLineOfAComingTongue) {
  Actor& brute = AddActor(w, kBrute, -1, h.Lx - 100, h.Ly);
  brute.aiMode = 1;
  brute.variant = 2;
  Input in = Next();
  EXPECT_TRUE(in.space);
  // The slide heads for the pointer less (8, 8): across the line, not along it.
  double sx = in.x - 8 - (h.Lx - w.cameraX), sy = in.y - 8 - (h.Ly - w.cameraY);
  EXPECT_LT(std::fabs(sx), 5);
  EXPECT_GT(std::fabs(sy), 40);
  w.SkillSlot[1].charges = 0;
  in = Next();
  EXPECT_FALSE(in.space);
  EXPECT_TRUE(in.w || in.s);  // without a charge it walks out of the line
}

TEST_F(Autopilot_, WalksToANearbyDropAndClicksItWithFreshPresses) {
  Drop* d = CreateDrop(w);
  d->item = kStoneItem;
  d->amount = 2;
  d->x = h.Lx + 100;
  d->y = h.Ly;
  Input in = Next();
  EXPECT_TRUE(in.d);
  EXPECT_FALSE(in.left);
  d->x = h.Lx + 20;
  in = Next();
  Input again = Next();
  EXPECT_NE(in.left, again.left);
  // Over the icon: strictly inside x - 4 .. x + 12, y + 10 .. y + 26 on screen.
  EXPECT_GT(in.x, d->x - w.cameraX - 4);
  EXPECT_LT(in.x, d->x - w.cameraX + 12);
  EXPECT_GT(in.y, d->y - w.cameraY + 10);
  EXPECT_LT(in.y, d->y - w.cameraY + 26);
}

// Battle only: standing still in the portal would carry her home, also when
// the portal opens against an edge of the map (the way out and the way off
// the edge cancel out there).
TEST_F(Autopilot_, WalksOutOfTheExitPortalAfterAWinAlsoAgainstAnEdge) {
  w.battleResult = kBattleWon;
  for (auto [x, y] : {std::pair{400.0, 400.0}, std::pair{400.0, 790.0}, std::pair{250.0, 400.0},
                      std::pair{790.0, 250.0}}) {
    SCOPED_TRACE(::testing::Message() << x << "," << y);
    h.Lx = x;
    h.Ly = y;
    w.tt = 0;
    AddShot(w, kShotPortal, 0, x - 12, y - 12);
    Input in = Next();
    EXPECT_TRUE(in.w || in.a || in.s || in.d);
  }
}

TEST_F(Autopilot_, OutsideABattleItPressesNothing) {
  Monster(40, 10);
  game->ui.scene = Paused;
  Input in = Next();
  EXPECT_FALSE(in.left || in.w || in.a || in.s || in.d || in.space);
}

// A corrupt record that counts fewer than no cleared missions: on the mission
// list the campaign points at the first row, never above the list.
TEST(AutopilotCampaign, PointsAtTheFirstMissionWhenTheRecordCountsBelowNone) {
  for (int cleared : {-1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(cleared);
    std::unique_ptr<Game> game = combat_test::NewBattleGame();
    game->ui.scene = MissionSelect;
    game->save.missionsCleared = cleared;
    std::unique_ptr<InputSource> pilot = MakeAutopilot(*game, {.campaign = true});
    game->app.frameCounter += 1;
    int x = 0, y = 0;
    pilot->MousePosition(&x, &y);
    const MenuRect first = MissionRowRect(0);
    EXPECT_EQ(x, first.left + first.width / 2);
    EXPECT_EQ(y, first.top + first.height / 2);
  }
}

// After a won battle, with the field quiet, the campaign puts her stones on
// the skill bar through the bag and the status window, closes both and goes
// home through the portal with the stones still in her bag.
struct AutopilotWindows : test::InTempDir {};

TEST_F(AutopilotWindows, LinksTheStonesToAnEmptySlotThenBanksThem) {
  for (int bolt : {0, 2}) {  // slot 2 taken by the bolt: the stones go to slot 3
    SCOPED_TRACE(bolt);
    std::unique_ptr<Game> game = combat_test::NewBattleGame();
    World& w = game->world;
    w.missionReady = 1;
    w.cameraX = w.actors[0].Lx - 148;
    w.cameraY = w.actors[0].Ly - 105;
    w.battleResult = kBattleWon;
    w.slotType[bolt] = kSlotSkill;
    w.SkillSlot[bolt].skillId = kSkillBolt;
    Bag& bag = w.bags[0];
    bag.entries[0] = {.item = kStoneItem, .amount = 7};
    bag.bagItemX[0] = 30;
    bag.bagItemY[0] = 40;
    game->ui.bagWindowX[0] = game->ui.bagWindowY[0] = 90;
    combat_test::FakePlatform platform;
    std::unique_ptr<InputSource> pilot = MakeAutopilot(*game, {.campaign = true});
    platform.SetInputSource(pilot.get());

    const int slot = bolt == 2 ? 3 : 2;
    bool bothOpen = false;
    for (int frame = 0; frame < 3000 && game->ui.scene == Battle; ++frame) {
      RunMainLoopPass(*game, platform);
      bothOpen |= w.openBag[0] >= 0 && game->ui.statusActor >= 0;
    }
    EXPECT_TRUE(bothOpen);
    EXPECT_EQ(w.slotType[slot], kSlotItem);
    EXPECT_EQ(w.SkillSlot[slot].skillId, kStoneItem);
    EXPECT_EQ(game->ui.heldState, kHeldNothing);
    EXPECT_EQ(game->ui.statusActor, -1);
    EXPECT_EQ(w.dropCount, 0);  // nothing was put on the ground
    ASSERT_EQ(game->ui.scene, Base);
    EXPECT_EQ(game->save.stones, 7 + 1);  // her stones and the reward of 1-1
  }
}

// Run in a fresh directory: no save record of another test gives her upgrades.
struct AutopilotRun : test::InTempDir {
  static constexpr int kCampaignStones = 400;
  static constexpr int kCampaignFrames = 6000;
};

TEST_F(AutopilotRun, WinsMissionOneOneHeadless) {
  HeadlessRunOptions options;
  options.frames = 1500;
  options.mission = 0;
  options.seed = 1;
  options.autopilot = true;
  HeadlessRun run = RunHeadless(options);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.game->world.battleResult, 5);
  EXPECT_GE(run.game->world.actors[0].hp, 100);
}

// From a save with mission 1-4 open and stones to spend: the autopilot clicks
// through the menus, buys upgrades, wins 1-4, leaves by the exit portal and
// banks; past the frame limit it starts nothing more.
TEST_F(AutopilotRun, PlaysACampaignStepFromTheTitleToTheNextMission) {
  SaveValues start;
  start.missionsCleared = 3;
  start.stones = kCampaignStones;
  ASSERT_TRUE(WriteSaveRecord(kSaveFileName, start));

  HeadlessRunOptions options;
  options.frames = kCampaignFrames;
  options.seed = 1;
  options.autopilot = true;
  options.campaignFrameLimit = 600;  // one battle
  HeadlessRun run = RunHeadless(options);
  ASSERT_EQ(run.exitCode, 0) << run.error;

  const auto& sounds = run.platform->SoundLog();
  EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(),
                          [](const SoundEvent& e) { return e.id == SoundPortalLeave; }))
      << "never left by the exit portal";
  EXPECT_EQ(run.game->ui.scene, Base);

  SaveValues saved;
  ASSERT_EQ(ReadSaveRecord(kSaveFileName, saved), SaveRead::Read);
  EXPECT_EQ(saved.missionsCleared, 4);
  std::int64_t spent = 0;
  int bought = 0;
  for (int row = 0; row < 8; ++row)
    for (int level = 0; level < saved.UpgradeLevels[row]; ++level, ++bought)
      spent += UpgradePrice(row, level);
  EXPECT_GT(bought, 0);
  // What is left of the purse, the reward of 1-4 and whatever she carried home.
  EXPECT_GE(saved.stones, kCampaignStones - spent + 50);
  EXPECT_EQ(saved.stones, run.game->save.stones);
}

}  // namespace
}  // namespace gh
