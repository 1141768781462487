// The pointers at the battle screen's edge: where a tip goes for a point out
// of view (clear of the skill bar and the top of the HUD), the nearest few
// monsters out of view, the crystal out of view flashing while it is struck,
// and the open exit portal; nothing for what is on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/frame.h"
#include "app/game.h"
#include "battle/actor_kinds.h"
#include "battle/battle_result.h"
#include "battle/prop_codes.h"
#include "battle/props.h"
#include "battle/shot_kinds.h"
#include "input/input_sampling.h"
#include "support/call_log_platform.h"
#include "support/recording_platform.h"
#include "ui/offscreen_pointers.h"

namespace gh {
namespace {

struct TipCase {
  const char* what;
  double x, y;
  bool pointed;
  int tipX, tipY;
};

TEST(EdgePointers, TipsLieOnTheEdgeTowardThePointAndClearOfTheHud) {
  const TopClear top{108, 180, 18};
  const TipCase cases[] = {
      {"on the screen", 10, 230, false, 0, 0},
      {"left", -400, 120, true, 2, 120},
      {"right", 900, 120, true, 317, 120},
      {"above, beside the wave counter", -100, -380, true, 99, 2},
      {"straight above: below the wave counter", 160, -500, true, 160, 18},
      {"straight below: above the skill bar", 160, 900, true, 160, 200},
      {"down and right, past the skill bar", 480, 440, true, 277, 237},
  };
  for (const TipCase& c : cases) {
    EdgePointer p;
    ASSERT_EQ(PointerToward(c.x, c.y, top, p), c.pointed) << c.what;
    if (!c.pointed) continue;
    EXPECT_EQ(p.tipX, c.tipX) << c.what;
    EXPECT_EQ(p.tipY, c.tipY) << c.what;
    // It points from the middle of the screen toward the point.
    const double dx = c.x - 160, dy = c.y - 120;
    EXPECT_NEAR(p.dirX * dy - p.dirY * dx, 0, 1e-9) << c.what;
    EXPECT_GT(p.dirX * dx + p.dirY * dy, 0) << c.what;
  }
}

// A battle frame's interface on a platform that logs its calls; the camera
// sits at (0, 0), so map points are screen points.
class Pointers : public ::testing::Test {
 protected:
  void SetUp() override {
    game = NewGame();
    test::HandlesAreIds(*game);
    World& w = game->world;
    game->ui.scene = Battle;
    w.actorCount = 1;
    w.actors[0].kind = kHeroine;
    w.actors[0].Lx = 160;
    w.actors[0].Ly = 120;
    w.actors[0].hp = w.actors[0].maxHp = 5000;
  }
  void AddMonster(double x, double y, int hp = 1000) {
    Actor& a = game->world.actors[game->world.actorCount++];
    a.kind = 40;
    a.team = -1;
    a.hp = a.maxHp = hp;
    a.Lx = x;
    a.Ly = y;
  }
  void Frame() {
    p.calls.clear();
    p.MousePosition(&game->world.mouseX, &game->world.mouseY);
    SampleInput(*game, p);
    RunInterfaceSteps(*game, p);
  }
  // The badges drawn: the rim of each pointer is a circle of radius 6.
  int Badges(const char* rgb) const {
    const std::string tail = std::string(" 6 ") + rgb + " 0";
    return int(std::count_if(p.calls.begin(), p.calls.end(), [&](const std::string& c) {
      return c.rfind("DrawCircle ", 0) == 0 && c.size() > tail.size() &&
             c.compare(c.size() - tail.size(), tail.size(), tail) == 0;
    }));
  }
  std::unique_ptr<Game> game;
  test::CallLogPlatform p;
};

constexpr const char* kRed = "de483e";
constexpr const char* kViolet = "ac80ee";
constexpr const char* kWhite = "f0eef6";
constexpr const char* kCyan = "66d2f2";

TEST_F(Pointers, TheNearestThreeLivingMonstersOutOfViewArePointedAt) {
  AddMonster(100, 100);   // on the screen
  AddMonster(-200, 100);  // out of view, left
  AddMonster(600, 120);   // out of view, right
  AddMonster(160, 600);   // out of view, below
  AddMonster(-900, -900);  // the farthest: left without a pointer
  AddMonster(-50, 50, 99);  // fallen
  Frame();
  EXPECT_EQ(Badges(kRed), 3);
  // Pulled back out of view from all but one: one pointer.
  game->world.actors[3].Lx = game->world.actors[4].Lx = game->world.actors[2].Lx = 150;
  game->world.actors[3].Ly = game->world.actors[4].Ly = game->world.actors[2].Ly = 100;
  Frame();
  EXPECT_EQ(Badges(kRed), 1);
  // Not once the battle is decided.
  game->world.battleResult = kBattleWon;
  Frame();
  EXPECT_EQ(Badges(kRed), 0);
}

TEST_F(Pointers, TheCrystalOutOfViewFlashesWhileItIsStruck) {
  World& w = game->world;
  w.mm = 1;
  w.props[0] = {kCrystalProp, 30000, 30000, kPropWhole, 0, 0, 500, 500};
  Frame();
  EXPECT_EQ(Badges(kViolet), 1);
  EXPECT_EQ(Badges(kWhite), 0);
  w.props[0].hp -= 800;  // a swing lands
  Frame();
  EXPECT_EQ(Badges(kWhite), 1);
  // The flash blinks for a while, then the pointer is violet again.
  int white = 0;
  for (int i = 0; i < 60; ++i) {
    Frame();
    white += Badges(kWhite);
  }
  EXPECT_GT(white, 10);
  EXPECT_LT(white, 40);
  EXPECT_EQ(Badges(kViolet), 1);
  // In view: no pointer.
  w.props[0].x = 120;
  w.props[0].y = 100;
  Frame();
  EXPECT_EQ(Badges(kViolet) + Badges(kWhite), 0);
}

// Struck is a swing landing, whatever share of it the damage-taken assist
// lets the crystal take.
TEST_F(Pointers, EverySwingThatLandsFlashesThePointerWhateverTheDamageTaken) {
  World& w = game->world;
  w.mm = 1;
  w.props[0] = {kCrystalProp, 30000, 30000, kPropWhole, 0, 0, 500, 500};
  for (const int share : {100, 50, 0}) {
    SCOPED_TRACE(share);
    game->settings.damageTaken = share;
    for (int i = 0; i < 60; ++i) Frame();  // the last flash is over
    ASSERT_EQ(Badges(kWhite), 0);
    w.tt = 1;
    Shot& swing = w.shots[0];
    swing = Shot{};
    swing.kind = kShotSerpentSwing;
    swing.team = -1;
    swing.x = 510;
    swing.y = 494;
    swing.life = 50;
    swing.anchorY = 1;  // its one blow
    swing.damageMin = swing.damageMax = 800;
    HitPropsWithShot(*game, p, 0);
    Frame();
    EXPECT_EQ(Badges(kWhite), 1);
  }
}

TEST_F(Pointers, TheOpenPortalOutOfViewIsPointedAtOnlyAfterTheWin) {
  World& w = game->world;
  w.tt = 1;
  w.shots[0].kind = kShotPortal;
  w.shots[0].x = -300;
  w.shots[0].y = 40;
  w.battleResult = kBattleWon;
  w.resultTimer = 100;
  Frame();
  EXPECT_EQ(Badges(kCyan), 1);
  w.shots[0].x = 100;
  Frame();
  EXPECT_EQ(Badges(kCyan), 0);
  // Paused or in a menu, nothing is pointed at.
  w.shots[0].x = -300;
  game->ui.scene = Paused;
  Frame();
  EXPECT_EQ(Badges(kCyan), 0);
}

}  // namespace
}  // namespace gh
