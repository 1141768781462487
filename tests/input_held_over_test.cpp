// A press belongs to the screen it was made on: held on into the next, a
// button or key acts there only once let go and pressed again.
#include <string>

#include <gtest/gtest.h>

#include "battle/actor_codes.h"
#include "input/bindings.h"
#include "input/menu_entry.h"
#include "support/stepped_game.h"
#include "support/temp_dir.h"
#include "ui/screens.h"

namespace gh {
namespace {

using test::SteppedGame;

class HeldOver : public test::InTempDir {};

std::string PointAt(int frame, const MenuRect& r) {
  return std::to_string(frame) + " mouse " + std::to_string(r.left + r.width / 2) + " " +
         std::to_string(r.top + r.height / 2) + "\n";
}

// From the title to the briefing of 1-1 with the mouse; the pointer rests on
// "Sally Go" from frame 12.
std::string ToSallyGo() {
  return PointAt(0, TitleStartRect()) + "2 tap left\n" + PointAt(4, BaseMissionSelectRect()) +
         "6 tap left\n" + PointAt(8, MissionRowRect(0)) + "10 tap left\n" +
         PointAt(12, SallyGoRect());
}

TEST_F(HeldOver, ThePressThatStartsTheBattleDoesNotSlideHer) {
  struct Case {
    const char* name;
    std::string press;  // on "Sally Go" at frame 20
    std::string again;  // a fresh press at frame 70, in the battle
  };
  const Case cases[] = {
      {"A held 1 frame", "20 pad tap a 1\n", "70 pad tap a\n"},
      {"A held 6 frames", "20 pad tap a 6\n", "70 pad tap a\n"},
      {"A held 30 frames", "20 pad tap a 30\n", "70 pad tap a\n"},
      {"Space held through the click", "16 tap Space 40\n20 tap left\n", "70 tap Space\n"},
      // The menus' keys: Return or Space clicks the hovered "Sally Go".
      {"Return held on Sally Go", "20 tap Return 30\n", "70 tap Space\n"},
      {"Space held on Sally Go", "20 tap Space 30\n", "70 tap Space\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SteppedGame g(ToSallyGo() + c.press + c.again);
    g.RunThrough(21);
    ASSERT_EQ(g.game->ui.scene, Battle);
    int notStanding = 0;  // of the battle's first 30 frames
    for (int frame = 21; frame < 51; ++frame) {
      g.RunThrough(frame);
      notStanding += g.game->world.actors[0].action != kActionNone;
    }
    EXPECT_EQ(notStanding, 0);
    g.RunThrough(71);
    EXPECT_EQ(g.game->world.actors[0].action, kActionSlide) << "the fresh press";
  }
}

// In a battle A slides her, but with her bag open it clicks like the mouse.
TEST_F(HeldOver, APressThatClosesHerBagDoesNotSlideHer) {
  SteppedGame g("10 pad tap back\n15 mouse 164 96\n20 pad tap a 6\n", 0);
  g.RunThrough(11);
  ASSERT_GE(g.game->world.openBag[0], 0);
  int notStanding = 0;
  for (int frame = 21; frame < 51; ++frame) {
    g.RunThrough(frame);
    notStanding += g.game->world.actors[0].action != kActionNone;
  }
  EXPECT_EQ(g.game->world.openBag[0], -1) << "the close box";
  EXPECT_EQ(notStanding, 0);
}

TEST_F(HeldOver, APressBegunOnTheNewScreenAndSteeringCarryOn) {
  // Y pressed on the first frame her bag is open opens the status window.
  SteppedGame status("10 pad tap back\n11 pad tap y\n", 0);
  status.RunThrough(14);
  EXPECT_GE(status.game->world.openBag[0], 0);
  EXPECT_EQ(status.game->ui.statusActor, 0);
  // W held through a pause walks her on as soon as the battle resumes: 1.5 a
  // frame from frame 21.
  SteppedGame walk("5 down W\n10 tap Escape\n20 tap Escape\n", 0);
  walk.RunThrough(50);
  EXPECT_EQ(walk.game->ui.scene, Battle);
  EXPECT_LT(walk.game->world.actors[0].Ly, 420 - 1.5 * 25);
}

// What keeps steering is the keys she walks with as the player bound them:
// held through a pause, a walking key walks on, and any other key (W too,
// once it is bound to the slide) waits to be pressed again.
TEST_F(HeldOver, TheKeysBoundToWalkingSteerOnAndNoOtherKey) {
  const struct {
    const char* name;
    KeyAction action;
    int key;
    const char* held;  // the key's name in the script
    bool walks;
  } cases[] = {
      {"up bound to the Up arrow", kBindUp, Key::Up, "Up", true},
      {"left bound to the Left arrow", kBindLeft, Key::Left, "Left", true},
      {"the slide bound to W", kBindSlide, Key::W, "W", false},
      {"the slide bound to D", kBindSlide, Key::D, "D", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SteppedGame g(std::string("10 tap Escape\n15 down ") + c.held + "\n20 tap Escape\n", 0);
    BindSwapping(g.game->settings.keys, std::size_t(c.action), c.key);
    g.RunThrough(20);
    const Actor& her = g.game->world.actors[0];
    const double x = her.Lx, y = her.Ly;
    int sliding = 0;
    for (int frame = 21; frame < 51; ++frame) {
      g.RunThrough(frame);
      sliding += her.action == kActionSlide;
    }
    EXPECT_EQ(g.game->ui.scene, Battle);
    EXPECT_EQ(sliding, 0);
    EXPECT_EQ(her.Lx != x || her.Ly != y, c.walks);
  }
}

}  // namespace
}  // namespace gh
