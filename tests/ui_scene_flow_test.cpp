// The way through the menus, played on the headless backend with input
// scripts as a player would: title, base, mission list, briefing, battle, and
// the pause key in battle.
#include <string>

#include <gtest/gtest.h>

#include "app/game.h"
#include "battle/actor_kinds.h"
#include "support/stepped_game.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

using test::SteppedGame;

class SceneFlow : public test::InTempDir {};

TEST_F(SceneFlow, FromTheTitleThroughTheBriefingIntoBattleOnAFreshGame) {
  SteppedGame g(
      "0 mouse 150 138\n"   // on START
      "2 tap left\n"
      "4 mouse 40 25\n"     // on "Mission select"
      "6 tap left\n"
      "8 mouse 20 90\n"     // where "1-2" would be: locked on a fresh game
      "9 tap left\n"
      "11 mouse 100 62\n"   // empty space; the press slides onto "1-1"
      "12 down left\n"
      "13 mouse 20 60\n"
      "15 up left\n"
      "17 tap left\n"       // a fresh press on "1-1"
      "19 mouse 60 210\n"   // on "Sally Go"
      "21 tap left\n");
  Game& game = *g.game;

  g.RunThrough(1);
  EXPECT_EQ(game.ui.scene, Title);
  EXPECT_EQ(g.SoundsPlayed(131), 1);  // the pointer came onto START once
  g.RunThrough(2);
  EXPECT_EQ(game.ui.scene, Base);
  EXPECT_EQ(g.SoundsPlayed(132), 1);
  g.RunThrough(6);
  EXPECT_EQ(game.ui.scene, MissionSelect);
  EXPECT_EQ(g.SoundsPlayed(133), 1);
  g.RunThrough(10);
  EXPECT_EQ(game.ui.scene, MissionSelect) << "a locked mission answered";
  g.RunThrough(16);
  EXPECT_EQ(game.ui.scene, MissionSelect) << "a spent press clicked a row";
  EXPECT_EQ(game.input.curflag, 1);
  g.RunThrough(17);
  EXPECT_EQ(game.ui.scene, Briefing);
  EXPECT_EQ(game.world.QID, 0);
  g.RunThrough(20);
  EXPECT_EQ(g.SoundsPlayed(142), 1);  // onto "Sally Go"
  EXPECT_EQ(game.ui.scene, Briefing);
  g.RunThrough(21);
  EXPECT_EQ(game.ui.scene, Battle);
  EXPECT_EQ(game.world.missionReady, 0) << "set-up waits for the next frame";
  EXPECT_EQ(g.SoundsPlayed(137), 1);
  ASSERT_FALSE(g.platform->MusicLog().empty());
  EXPECT_EQ(g.platform->MusicLog().back().id, 145);
  EXPECT_EQ(g.platform->MusicLog().back().frame, 21);
  g.RunThrough(22);
  EXPECT_EQ(game.world.missionReady, 1);
  EXPECT_EQ(game.world.actors[0].kind, kHeroine);
}

TEST_F(SceneFlow, EscapePausesOncePerPressAndResumesOnTheNext) {
  SteppedGame g(
      "0 mouse 160 120\n"
      "5 down Escape\n"
      "30 up Escape\n"
      "40 tap Escape\n"
      "50 tap Escape\n",
      0);
  Game& game = *g.game;
  g.RunThrough(4);
  EXPECT_EQ(game.ui.scene, Battle);
  g.RunThrough(5);
  EXPECT_EQ(game.ui.scene, Paused);
  const int sumlag = game.world.sumlag;
  g.RunThrough(29);
  EXPECT_EQ(game.ui.scene, Paused) << "holding Escape alternated the pause";
  EXPECT_EQ(game.world.sumlag, sumlag) << "the waves ran while paused";
  g.RunThrough(40);
  EXPECT_EQ(game.ui.scene, Battle);
  g.RunThrough(50);
  EXPECT_EQ(game.ui.scene, Paused);
}

}  // namespace
}  // namespace gh
