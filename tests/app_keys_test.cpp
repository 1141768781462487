// The keys around the game's rules, through the headless backend and its
// scripts: the controls card, full screen now, volume and mute, and the
// window's focus.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/headless_run.h"
#include "app/main_loop.h"
#include "app/settings.h"
#include "battle/world.h"
#include "app/app_keys.h"
#include "platform/backends.h"
#include "platform/developer_hooks.h"
#include "support/temp_dir.h"
#include "ui/overlays.h"
#include "ui/screens.h"

namespace gh {
namespace {

using AppKeysRun = test::InTempDir;

// Plays short key, mouse and focus scripts through the headless game and checks the state it ends
// in. Each script line begins with the frame on which its input happens, and the frame count is
// chosen so that the run stops soon after the last one. In this helper mission 0 starts in a
// battle and -1 at the title. The later tests need no script: they ask for the audible volume
// directly, or draw the card, the hint and the screens on separate headless platforms and compare
// pixels.
HeadlessRun RunScript(const std::string& script, int frames, int mission = 0) {
  HeadlessRunOptions options;
  options.frames = frames;
  options.mission = mission;
  options.script = script;
  return RunHeadless(options);
}

// Scene and card are checked separately because they can part. In the last row Escape pauses at
// frame 3, F1 opens the card at 6, and the Escape at 9 may only close the card: had it reached the
// pause as well, the scene would end as Battle. The row with one Escape after F1 guards the
// reverse, where the key that closes the card would pause the battle again.
TEST_F(AppKeysRun, TheControlsCardPausesABattleAndClosingItResumes) {
  struct Case {
    const char* name;
    const char* script;
    int frames;
    int scene, card;
  } cases[] = {
      {"F1 opens and pauses", "5 tap F1\n", 8, Paused, 1},
      {"F1 closes and resumes", "5 tap F1\n10 tap F1\n", 13, Battle, 0},
      {"Escape closes and resumes, once", "5 tap F1\n10 tap Escape\n", 13, Battle, 0},
      {"held F1 toggles once", "5 tap F1 20\n", 24, Paused, 1},
      {"a click closes it", "0 mouse 100 100\n5 tap F1\n10 tap left\n", 13, Battle, 0},
      // Paused before the card: closing the card leaves the pause alone.
      {"paused first stays paused", "3 tap Escape\n6 tap F1\n9 tap Escape\n", 12, Paused, 0},
  };
  for (const Case& c : cases) {
    const HeadlessRun run = RunScript(c.script, c.frames);
    // A failed run ends the test here, before run.game is dereferenced.
    ASSERT_EQ(run.exitCode, 0) << c.name << run.error;
    EXPECT_EQ(run.game->ui.scene, c.scene) << c.name;
    EXPECT_EQ(run.game->overlays.controlsCardOpen, c.card) << c.name;
  }
}

TEST_F(AppKeysRun, TheCardOverAMenuTakesTheClick) {
  // The pointer rests on START; the click that closes the card starts nothing.
  const HeadlessRun run = RunScript("0 mouse 150 138\n5 tap F1\n10 tap left\n", 14, -1);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.game->ui.scene, Title);
  EXPECT_EQ(run.game->overlays.controlsCardOpen, 0);
  // Without the card the same click starts the game.
  const HeadlessRun plain = RunScript("0 mouse 150 138\n10 tap left\n", 14, -1);
  // This control run proves that the pointer really is on START; without it the checks above would
  // also pass if the click had missed.
  EXPECT_EQ(plain.game->ui.scene, Base);
}

TEST_F(AppKeysRun, LosingTheFocusPausesABattleUntilThePlayerResumes) {
  const HeadlessRun lost = RunScript("5 focus lost\n8 focus gained\n", 12);
  ASSERT_EQ(lost.exitCode, 0) << lost.error;
  // The focus came back at frame 8, yet the battle is still paused at the end: regaining it
  // updates the focused flag but does not resume. Only the Escape at frame 12 of the next run
  // does.
  EXPECT_EQ(lost.game->ui.scene, Paused);
  EXPECT_EQ(lost.game->appKeys.focused, 1);
  const HeadlessRun resumed = RunScript("5 focus lost\n8 focus gained\n12 tap Escape\n", 15);
  EXPECT_EQ(resumed.game->ui.scene, Battle);
  // Away from a battle nothing changes scene.
  const HeadlessRun title = RunScript("5 focus lost\n", 8, -1);
  EXPECT_EQ(title.game->ui.scene, Title);
  EXPECT_EQ(title.game->appKeys.focused, 0);
}

TEST(AppKeys, SoundIsSilentWhenMutedOrInTheBackground) {
  Settings s;
  s.volume = 60;
  // The second argument tells whether the window has the focus. Either condition alone is enough
  // for silence: 60 becomes 0 without the focus, and also with it once mute is set.
  EXPECT_EQ(AudibleVolume(s, true), 60);
  EXPECT_EQ(AudibleVolume(s, false), 0);
  s.mute = true;
  EXPECT_EQ(AudibleVolume(s, true), 0);
}

// The mode starts at 1, so one toggle ends at 0 and two end at 1 again. A held key must count
// once, however many frames it stays down. In the Alt row, Return falls at frame 3, while Alt is
// down from 2 to 4.
TEST_F(AppKeysRun, FullScreenTogglesAtOnceWithF11OrAltEnter) {
  struct Case {
    const char* name;
    const char* script;
    int fullScreen;  // the game starts full screen (no save file)
  } cases[] = {
      {"nothing pressed", "", 1},
      {"F11", "2 tap F11\n", 0},
      {"F11 twice", "2 tap F11\n5 tap F11\n", 1},
      {"held F11 toggles once", "2 tap F11 6\n", 0},
      {"Alt+Enter", "2 down Alt\n3 tap Return\n4 up Alt\n", 0},
      {"Enter alone does nothing", "3 tap Return\n", 1},
  };
  for (const Case& c : cases) {
    const HeadlessRun run = RunScript(c.script, 10, -1);
    ASSERT_EQ(run.exitCode, 0) << c.name << run.error;
    EXPECT_EQ(run.platform->IsFullScreen(), c.fullScreen) << c.name;
    EXPECT_EQ(run.game->save.OptionSlots[0], 0) << c.name;  // the saved mode stays
  }
}

// The volume starts at 80 and moves in steps of 10. Three taps of Plus give 90, 100 and 100 again,
// as the top is a limit. Plus after M both clears the mute and steps to 90, while M alone leaves
// the volume at 80.
TEST_F(AppKeysRun, VolumeKeysStepMuteAndShowTheReadout) {
  struct Case {
    const char* name;
    const char* script;
    int volume, mute;
    bool autopilot = false;  // the keys are the player's while the autopilot plays
  } cases[] = {
      {"louder", "2 tap Plus\n", 90, 0},
      {"louder stops at 100", "2 tap Plus\n4 tap Plus\n6 tap Plus\n", 100, 0},
      {"softer", "2 tap Minus\n", 70, 0},
      {"mute", "2 tap M\n", 80, 1},
      {"mute twice", "2 tap M\n4 tap M\n", 80, 0},
      {"louder unmutes", "2 tap M\n4 tap Plus\n", 90, 0},
      {"softer under the autopilot", "2 tap Minus\n", 70, 0, true},
      {"mute under the autopilot", "2 tap M\n", 80, 1, true},
  };
  for (const Case& c : cases) {
    HeadlessRunOptions options;
    options.frames = 8;
    options.script = c.script;
    options.autopilot = c.autopilot;
    const HeadlessRun run = RunHeadless(options);
    ASSERT_EQ(run.exitCode, 0) << c.name << run.error;
    EXPECT_EQ(run.game->settings.volume, c.volume) << c.name;
    EXPECT_EQ(run.game->settings.mute ? 1 : 0, c.mute) << c.name;
    // The readout must still be up when the run ends; its exact remaining time is left free.
    EXPECT_GT(run.game->overlays.volumeTimer, 0) << c.name;
  }
  const HeadlessRun quiet = RunScript("", 4, -1);
  EXPECT_EQ(quiet.game->overlays.volumeTimer, 0);
}

TEST_F(AppKeysRun, AVolumeChangeIsWrittenToTheSettingsFileNeverTheSave) {
  auto game = NewGame();
  // The options keep a pointer to this script, so it is declared before the platform and outlives
  // it.
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("1 tap Plus\n", "s", script, error));
  HeadlessOptions options;
  options.frames = 5;
  options.script = &script;
  auto platform = CreateHeadlessPlatform(options);
  ASSERT_EQ(StartUp(*game, *platform, StartOptions{}), 0);
  // Set after start-up and before the loop, so the loop's write goes here. The test makes neither
  // folder, so the write has to create them.
  game->settingsPath = (dir_ / "config" / "gloamhold" / "settings.ini").string();
  EXPECT_EQ(RunMainLoop(*game, *platform), 0);
  Settings back;
  ReadSettings(game->settingsPath, back, error);
  EXPECT_TRUE(error.empty()) << error;
  // A fresh Settings holds 80, so 90 can only have come from the file.
  EXPECT_EQ(back.volume, 90);
  EXPECT_FALSE(std::filesystem::exists("gh_save.dat"));
}

TEST(ControlsCard, EveryLineStaysInsideTheCardWithAndWithoutAPad) {
  // The bare panel shows where the card's frame and the screen outside it are:
  // no letter may land on either.
  auto bare = CreateHeadlessPlatform(HeadlessOptions{});
  // These boxes must match the card's own rectangle and colours; if the card is moved or resized,
  // they have to follow.
  bare->DrawBox(8, 6, 312, 234, kPanelGreen, 1);
  bare->DrawBox(8, 6, 312, 234, kFrameGreen, 0);
  const Rgb panel = PixelAt(*bare, 160, 120);
  for (const bool pad : {false, true}) {
    auto card = CreateHeadlessPlatform(HeadlessOptions{});
    auto game = NewGame();
    game->overlays.controlsCardOpen = 1;
    DrawControlsCard(*game, *card, pad);
    int lettersInside = 0, lowestLetter = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const Rgb want = PixelAt(*bare, x, y), got = PixelAt(*card, x, y);
        // Where the bare picture is frame or outside, the card must match it exactly. Where it is
        // panel, a differing pixel counts as part of a letter.
        if (!(want == panel)) {
          ASSERT_EQ(got, want) << "a letter at " << x << "," << y << (pad ? " with a pad" : "");
        } else if (!(got == panel)) {
          ++lettersInside;
          // Rows are scanned downwards, so the last value stored is the lowest row.
          lowestLetter = y;
        }
      }
    // Without a minimum, a card with no text would pass.
    EXPECT_GT(lettersInside, 3000) << pad;
    EXPECT_GT(lowestLetter, 215) << pad;  // the closing hint was drawn, at the foot
  }
}

TEST(ControlsHint, LiesWhereTheBaseScreensLeaveTheirBackdropBare) {
  for (const int scene : {Base, MissionSelect, Enhancement, Briefing}) {
    SCOPED_TRACE(scene);
    auto game = NewGame();
    game->ui.scene = scene;
    auto hint = CreateHeadlessPlatform(HeadlessOptions{});
    DrawControlsHint(*game, *hint);
    auto screen = CreateHeadlessPlatform(HeadlessOptions{});
    RunBaseScreens(*game, *screen);
    // The bounds start inside out, so the first drawn pixel sets all four, and right stays below
    // left if nothing was drawn.
    int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (!(PixelAt(*hint, x, y) == Rgb{0, 0, 0})) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left) << "no hint drawn";
    // One corner gives the colour that the whole box must have, gaps between the letters included.
    const Rgb backdrop = PixelAt(*screen, left, top);
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        ASSERT_EQ(PixelAt(*screen, x, y), backdrop) << "the screen under the hint at " << x << "," << y;
  }
}

}  // namespace
}  // namespace gh
