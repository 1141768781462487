// Whole frames on the headless backend played with the game controller only,
// through `pad` script lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

#include "app/assets.h"
#include "app/headless_run.h"
#include "app/sounds/SoundBoltCast.h"
#include "battle/battle_result.h"
#include "battle/shot_kinds.h"
#include "input/menu_entry.h"
#include "input/pad_mapping.h"
#include "support/temp_dir.h"
#include "ui/screens.h"

namespace gh {
namespace {

constexpr double kPi = std::numbers::pi;

using PadPlay = test::InTempDir;

HeadlessRun Play(const std::string& script, int frames, int mission = 0) {
  HeadlessRunOptions options;
  options.frames = frames;
  options.mission = mission;
  options.seed = 1;
  options.script = script;
  HeadlessRun run = RunHeadless(options);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  return run;
}

std::string Line(int frame, const std::string& command) {
  return std::to_string(frame) + " " + command + "\n";
}

std::string Axis(int frame, const char* axis, double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%d pad axis %s %.4f\n", frame, axis, v);
  return text;
}

// She stands at (420, 420) when mission 1-1 is set up; the stick is pushed
// on frame 1 and let go on frame 61: sixty frames of walking at the speed of
// the keys, 1.5 a frame, 1.5 x 0.71 on each axis along a diagonal.
TEST_F(PadPlay, TheLeftStickWalksHerInEightDirectionsAtTheKeysSpeeds) {
  struct Case {
    double x, y;
    double dx, dy;
    int walkFacing;
  };
  const double d = 60 * 1.5 * 0.71;
  const Case cases[] = {
      {1, 0, 90, 0, 6},     {0.8, 0.75, d, d, 7},   {0, 1, 0, 90, 0},  {-0.6, 0.6, -d, d, 1},
      {-1, 0.2, -90, 0, 2}, {-0.7, -0.7, -d, -d, 3}, {0, -1, 0, -90, 4}, {0.5, -0.5, d, -d, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    HeadlessRun run = Play(Axis(1, "leftx", c.x) + Axis(1, "lefty", c.y) + Axis(61, "leftx", 0) +
                               Axis(61, "lefty", 0),
                           70);
    ASSERT_TRUE(run.game);
    const Actor& h = run.game->world.actors[0];
    EXPECT_NEAR(h.Lx, 420 + c.dx, 1e-9);
    EXPECT_NEAR(h.Ly, 420 + c.dy, 1e-9);
    EXPECT_EQ(h.walkFacing, c.walkFacing);
  }
}

TEST_F(PadPlay, AStickInsideTheDeadZoneLeavesHerStanding) {
  HeadlessRun run = Play(Axis(1, "leftx", 0.15) + Axis(1, "lefty", -0.15), 40);
  ASSERT_TRUE(run.game);
  EXPECT_DOUBLE_EQ(run.game->world.actors[0].Lx, 420);
  EXPECT_DOUBLE_EQ(run.game->world.actors[0].Ly, 420);
}

// The right stick at sixteen angles, each in the middle of a sixteenth of a
// turn (measured clockwise from the right, the screen's y running down); the
// right trigger fires on frame 20. She faces the nearest of her eight
// facings and the bolt flies along the stick.
TEST_F(PadPlay, TheRightStickAimsHerAndHerBoltsAtSixteenAngles) {
  // Facing codes: 0 down, 1 down-left, 2 left, 3 up-left, 4 up, 5 up-right,
  // 6 right, 7 down-right.
  const int facing[16] = {6, 7, 7, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6};
  for (int k = 0; k < 16; ++k) {
    const double degrees = 11.25 + 22.5 * k;
    SCOPED_TRACE(degrees);
    const double a = degrees * kPi / 180;
    HeadlessRun run = Play(Axis(1, "rightx", std::cos(a)) + Axis(1, "righty", std::sin(a)) +
                               Axis(20, "righttrigger", 1),
                           22);
    ASSERT_TRUE(run.game);
    const World& w = run.game->world;
    EXPECT_EQ(w.actors[0].facing, facing[k]);
    const Shot* bolt = nullptr;
    for (int i = 0; i < w.tt && !bolt; ++i)
      if (w.shots[i].kind == kShotBolt) bolt = &w.shots[i];
    ASSERT_NE(bolt, nullptr);
    // A shot's angle points from its target back to the shooter.
    const double flight = std::remainder(bolt->angle + kPi - a, 2 * kPi);
    EXPECT_NEAR(flight, 0, 1 * kPi / 180);
  }
}

TEST_F(PadPlay, TheRightTriggerFiresWhileHeldAndLetGoStops) {
  HeadlessRun run = Play(Axis(1, "rightx", 1) + Axis(20, "righttrigger", 0.9) +
                             Axis(80, "righttrigger", 0.2),
                         140);
  ASSERT_TRUE(run.game);
  const SkillRecord& slot = run.game->world.SkillSlot[0];
  const std::vector<SoundEvent>& sounds = run.platform->SoundLog();
  int bolts = 0, late = 0;
  for (const SoundEvent& e : sounds)
    if (e.id == SoundBoltCast) (e.frame < 81 ? bolts : late) += 1;
  EXPECT_GE(bolts, 2);
  EXPECT_EQ(late, 0);
  EXPECT_LT(slot.charges, slot.maxCharges);
}

// Sliding takes its direction from the pointer, which the stick holds to her
// left; A and the left trigger both slide.
TEST_F(PadPlay, ALeftTriggerOrAPressSlidesHerNinetyPixelsTowardTheAim) {
  for (const std::string& press : {Axis(30, "lefttrigger", 1) + Axis(50, "lefttrigger", 0),
                                   Line(30, "pad tap a 20")}) {
    SCOPED_TRACE(press);
    HeadlessRun run = Play(Axis(1, "rightx", -1) + press, 75);
    ASSERT_TRUE(run.game);
    const World& w = run.game->world;
    // The pointer lies on whole pixels, the view on fractions of them.
    EXPECT_NEAR(w.actors[0].Lx, 420 - 90, 0.5);
    EXPECT_NEAR(w.actors[0].Ly, 420, 1);
    EXPECT_EQ(w.SkillSlot[1].charges, 1);
  }
}

// From the title to the briefing's "Sally Go" with the controller alone:
// the left stick at full tilt moves the pointer kPointerFast pixels a frame
// along an axis, to the point of the entry nearest its middle that whole
// steps reach; it rests a frame on the entry, then A clicks it.
struct PadPointerScript {
  std::string text;
  int frame = 1;
  int x = 0, y = 0;  // the pointer starts where the (unmoved) mouse is

  void Along(const char* axis, int distance) {
    const int fast = std::abs(distance) / int(kPointerFast);
    if (fast > 0) {
      text += Axis(frame, axis, distance > 0 ? 1 : -1) + Axis(frame + fast, axis, 0);
      frame += fast;
    }
  }
  static int Reachable(int from, int to) {
    const int step = int(kPointerFast);
    return from + (to - from) / step * step;
  }
  void Click(const MenuRect& r) {
    const int tx = Reachable(x, r.left + r.width / 2), ty = Reachable(y, r.top + r.height / 2);
    Along("leftx", tx - x);
    Along("lefty", ty - y);
    x = tx;
    y = ty;
    frame += 1;
    text += Line(frame, "pad tap a");
    frame += 10;  // the next screen comes up
  }
};

TEST_F(PadPlay, FromTheTitleToSallyGoWithThePadAlone) {
  PadPointerScript s;
  s.Click(TitleStartRect());
  s.Click(BaseMissionSelectRect());
  s.Click(MissionRowRect(0));
  s.Click(SallyGoRect());
  ASSERT_EQ(s.text.find("mouse"), std::string::npos);
  HeadlessRun run = Play(s.text + Line(s.frame, "state s.json"), s.frame + 2, -1);
  ASSERT_TRUE(run.game);
  EXPECT_EQ(run.game->ui.scene, Battle);
  EXPECT_EQ(run.game->world.QID, 0);
  EXPECT_EQ(run.game->world.mouseX, s.x);
  EXPECT_TRUE(PointOnMenuRect(s.x, s.y, SallyGoRect()));
}

// The d-pad steps onto each screen's first entry and A clicks it: START, the
// mission list, 1-1, "Sally Go".
TEST_F(PadPlay, FromTheTitleToSallyGoWithTheDpadAndA) {
  std::string script;
  for (int screen = 0; screen < 4; ++screen) {
    script += Line(10 + 30 * screen, "pad tap dpdown") + Line(20 + 30 * screen, "pad tap a");
  }
  HeadlessRun run = Play(script, 130, -1);
  ASSERT_TRUE(run.game);
  EXPECT_EQ(run.game->ui.scene, Battle);
  EXPECT_EQ(run.game->world.QID, 0);
  EXPECT_EQ(run.game->world.mouseX, SallyGoRect().left + SallyGoRect().width / 2);
}

TEST_F(PadPlay, PullingTheControllerOutMidBattlePausesItAndStartResumes) {
  HeadlessRun paused = Play(Line(0, "pad connect") + Line(30, "pad disconnect"), 40);
  ASSERT_TRUE(paused.game);
  EXPECT_EQ(paused.game->ui.scene, Paused);
  HeadlessRun resumed =
      Play(Line(0, "pad connect") + Line(30, "pad disconnect") + Line(40, "pad tap start"), 50);
  ASSERT_TRUE(resumed.game);
  EXPECT_EQ(resumed.game->ui.scene, Battle);
}

// Back opens her bag; with it open the left stick moves the pointer instead
// of walking her, and Back closes it again.
TEST_F(PadPlay, WithTheBagOpenTheLeftStickMovesThePointerAndSheStands) {
  HeadlessRun run = Play(Line(0, "pad connect") + Line(10, "pad tap back") +
                             Axis(20, "leftx", 1) + Axis(30, "leftx", 0),
                         32);
  ASSERT_TRUE(run.game);
  const World& w = run.game->world;
  EXPECT_GE(w.openBag[0], 0);
  EXPECT_DOUBLE_EQ(w.actors[0].Lx, 420);
  EXPECT_EQ(w.mouseX, 10 * int(kPointerFast));
  HeadlessRun closed = Play(Line(0, "pad connect") + Line(10, "pad tap back") +
                                Line(20, "pad tap back"),
                            25);
  ASSERT_TRUE(closed.game);
  EXPECT_EQ(closed.game->world.openBag[0], -1);
}

// Left alone in mission 1-1 she falls near frame 380; on the failure screen
// A goes back to the base (the way Return does), and not before it shows.
TEST_F(PadPlay, OnTheFailureScreenAGoesBackToTheBase) {
  HeadlessRun early = Play(Line(0, "pad connect") + Line(300, "pad tap a"), 310);
  ASSERT_TRUE(early.game);
  EXPECT_EQ(early.game->ui.scene, Battle);
  EXPECT_EQ(early.game->world.battleResult, kBattlePlaying);
  HeadlessRun back = Play(Line(0, "pad connect") + Line(900, "pad tap a"), 902);
  ASSERT_TRUE(back.game);
  EXPECT_EQ(back.game->ui.scene, Base);
  HeadlessRun waiting = Play(Line(0, "pad connect"), 902);
  ASSERT_TRUE(waiting.game);
  EXPECT_EQ(waiting.game->world.battleResult, kBattleFailed);
}

}  // namespace
}  // namespace gh
