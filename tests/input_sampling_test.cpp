// Input sampling: latches, toggles, the pointer clamp, and the menu-entry rule.
#include <gtest/gtest.h>

#include "app/game.h"
#include "battle/actor_kinds.h"
#include "input/input_sampling.h"
#include "input/menu_entry.h"
#include "support/recording_platform.h"

namespace gh {
namespace {

// Runs the two halves of mouse and key handling one frame at a time against a platform that
// records sounds and returns preset keys and buttons. The Sampling tests call SampleInput and look
// at what it leaves in the game's input state, world and windows. The Menu tests skip sampling,
// set the pointer and button themselves, and pass two entries through BeginMenuFrame, MenuEntry
// and EndMenuFrame in that order. What links one menu frame to the next is the game's input state:
// curflag for the entry under the pointer, leftUsed for a press already spent.
class Sampling : public ::testing::Test {
 protected:
  void SetUp() override {
    game->ui.scene = Battle;
    game->world.actorCount = 1;
    game->world.actors[0].kind = kHeroine;
  }
  void Frame() { SampleInput(*game, platform); }

  std::unique_ptr<Game> game = NewGame();
  test::RecordingPlatform platform;
};

TEST_F(Sampling, HeldIOrTTogglesItsWindowOncePerPress) {
  for (int key : {Key::I, Key::T}) {
    auto isOpen = [&] {
      return key == Key::I ? game->world.openBag[0] != -1 : game->ui.statusActor != -1;
    };
    ASSERT_FALSE(isOpen());
    platform.keys = {key};
    for (int i = 0; i < 4; ++i) Frame();  // an even count: a flicker would end closed
    EXPECT_TRUE(isOpen()) << key;
    platform.keys.clear();
    Frame();
    EXPECT_TRUE(isOpen()) << key;
    // The release in between is what makes this a second press, and a second press closes the
    // window.
    platform.keys = {key};
    Frame();
    EXPECT_FALSE(isOpen()) << key;
    platform.keys.clear();
    Frame();
  }
  EXPECT_EQ(game->world.openBagActor[0], 0);
}

TEST_F(Sampling, TogglesActOnlyInBattle) {
  game->ui.scene = Paused;
  platform.keys = {Key::I, Key::T};
  Frame();
  EXPECT_EQ(game->world.openBag[0], -1);
  EXPECT_EQ(game->ui.statusActor, -1);
}

TEST_F(Sampling, ALatchHoldsWhileItsInputIsDownAndClearsOnRelease) {
  InputState& in = game->input;
  platform.buttons = kMouseLeft;
  Frame();
  EXPECT_EQ(in.leftDown, 1);
  EXPECT_EQ(in.inputHeld, 0);
  // Set by hand in the window's place. From the next frame on inputHeld follows it, though the
  // button itself has not changed.
  in.leftTaken = 1;  // a window took the press
  Frame();
  EXPECT_EQ(in.leftTaken, 1);
  EXPECT_EQ(in.inputHeld, 1);
  // Left goes up and right goes down in the same frame, which shows that the left latch depends on
  // its own button and not on whether some button is held.
  platform.buttons = kMouseRight;
  Frame();
  EXPECT_EQ(in.leftTaken, 0);
  EXPECT_EQ(in.inputHeld, 0);
  EXPECT_EQ(in.rightDown, 1);
}

TEST_F(Sampling, OnlyAnAnswerOfExactlyOneCountsAsDown) {
  platform.keys = {Key::Space, Key::LShift};
  // A plain nonzero test would take this 2 for a held key.
  platform.keyAnswer = 2;
  Frame();
  EXPECT_EQ(game->input.keySpace, 0);
  EXPECT_EQ(game->input.keyShift, 0);
  platform.keyAnswer = 1;
  Frame();
  EXPECT_EQ(game->input.keySpace, 1);
  EXPECT_EQ(game->input.keyShift, 1);
}

TEST_F(Sampling, PointerIsClampedWithBothEdgesKept) {
  struct Case {
    int x, y, cx, cy;
  };
  for (const Case c : {Case{-5, -1, 0, 0}, Case{320, 240, 320, 240}, Case{400, 300, 320, 240},
                       Case{17, 33, 17, 33}}) {
    // The position goes straight into the world, where SampleInput clamps it in place. 320 and 240
    // themselves survive, one past the last pixel.
    game->world.mouseX = c.x;
    game->world.mouseY = c.y;
    Frame();
    EXPECT_EQ(game->world.mouseX, c.cx);
    EXPECT_EQ(game->world.mouseY, c.cy);
  }
}

TEST_F(Sampling, TheHeroineStopsWalkingEachFrameExceptWhilePaused) {
  Actor& heroine = game->world.actors[0];
  heroine.moving = 1;
  game->ui.scene = Paused;
  Frame();
  EXPECT_EQ(heroine.moving, 1);
  game->ui.scene = Battle;
  game->world.heroineAiming = 1;
  Frame();
  EXPECT_EQ(heroine.moving, 0);
  EXPECT_EQ(game->world.heroineAiming, 0);
}

// A menu of two entries side by side, hover sound 134, click sound 133.
class Menu : public ::testing::Test {
 protected:
  void SetUp() override { test::HandlesAreIds(*game); }
  // One screen frame with the pointer at (x, y); answers the entry clicked.
  int Frame(int x, int y, bool down) {
    game->world.mouseX = x;
    game->world.mouseY = y;
    game->input.leftDown = down ? 1 : 0;
    if (!down) game->input.leftUsed = 0;  // sampling clears it on release
    MenuFrame frame;
    BeginMenuFrame(*game, frame);
    int clicked = 0;
    for (const MenuEntrySpec& e : entries) {
      // The caller marks the press as used, so a button that stays down does not count as a new
      // press on later frames.
      if (MenuEntry(*game, platform, frame, e).clicked) {
        clicked = e.id;
        game->input.leftUsed = 1;
      }
    }
    EndMenuFrame(*game, frame);
    return clicked;
  }

  std::unique_ptr<Game> game = NewGame();
  test::RecordingPlatform platform;
  // The first entry covers x from 10 to 85 and the second starts at 86, so the pointer can cross
  // over without touching empty space.
  std::vector<MenuEntrySpec> entries = {
      {{10, 10, 75, 10}, 1, 134, HoverSoundRule::FromEmptySpace, 0, 133},
      {{86, 10, 75, 10}, 2, 134, HoverSoundRule::FromEmptySpace, 0, 133},
  };
};

TEST_F(Menu, BothEdgesOfAnEntryAreOnIt) {
  EXPECT_TRUE(PointOnMenuRect(10, 10, entries[0].rect));
  EXPECT_TRUE(PointOnMenuRect(85, 20, entries[0].rect));
  EXPECT_FALSE(PointOnMenuRect(86, 20, entries[0].rect));
  EXPECT_FALSE(PointOnMenuRect(50, 21, entries[0].rect));
}

TEST_F(Menu, APressStartedOverEmptySpaceClicksNothingItSlidesOnto) {
  EXPECT_EQ(Frame(50, 100, true), 0);
  EXPECT_EQ(Frame(50, 15, true), 0);
  // The slide still counts as hovering: entry 1 becomes current and its hover sound plays here,
  // which is why 134 comes once, before the click's 133.
  EXPECT_EQ(game->input.curflag, 1);
  EXPECT_EQ(Frame(50, 15, false), 0);
  EXPECT_EQ(Frame(50, 15, true), 1);
  EXPECT_EQ(platform.sounds, (std::vector<int>{134, 133}));
}

TEST_F(Menu, HoverSoundPlaysOnEnteringFromEmptySpaceOnly) {
  Frame(50, 15, false);  // onto entry 1
  Frame(51, 15, false);  // still there
  Frame(90, 15, false);  // straight onto entry 2
  Frame(90, 100, false); // off
  Frame(90, 15, false);  // back onto entry 2
  // The sounds belong to the first and the last frame; the move straight from entry 1 to entry 2
  // stays silent under this rule.
  EXPECT_EQ(platform.sounds, (std::vector<int>{134, 134}));
}

TEST_F(Menu, EveryChangeRuleSoundsFromEntryToEntryButNotForTheQuietFlag) {
  for (MenuEntrySpec& e : entries) {
    e.hoverRule = HoverSoundRule::OnEveryChange;
    e.quietFlag = 88;
    e.hoverSound = 139;
  }
  game->input.curflag = 88;  // set by the screen that opened this one
  Frame(50, 15, false);
  Frame(90, 15, false);
  Frame(50, 15, false);
  // Going from 88 to entry 1 is the quiet change; 1 to 2 and 2 back to 1 make the two sounds.
  EXPECT_EQ(platform.sounds, (std::vector<int>{139, 139}));
}

TEST_F(Menu, AClickHeldAcrossAScreenChangeClicksOnlyAnEntryUnderThePointer) {
  // The press that opened this screen is still down, its latch still clear.
  game->input.curflag = 1;
  EXPECT_EQ(Frame(50, 15, true), 1);
  // Both are reset because the click above set leftUsed, which could block a second click by
  // itself. With it clear, the refusal must come from curflag: the pointer was not yet on the
  // entry when the frame began.
  game->input.curflag = 0;
  game->input.leftUsed = 0;
  EXPECT_EQ(Frame(50, 15, true), 0);
}

}  // namespace
}  // namespace gh
