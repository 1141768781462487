/*
 * Drives start-up, single passes of the main loop and the frame pacing against a platform that
 * logs its calls as text, then compares the log with the calls expected. Start-up reads the save
 * for the screen mode, sets the window up, starts the platform and loads sheets and sounds, in
 * that order. A pass deals with a requested save before a requested quit and presents last. The
 * pacing tests set the platform's clock by hand, and its sleeps move that clock on. Save files go
 * to the working folder, so the tests that touch them run in a temporary one.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/asset_catalogue.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "app/save_record.h"
#include "support/call_log_platform.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

using StartUpTest = test::InTempDir;
using MainLoopTest = test::InTempDir;

// Copies the log up to the first call that begins with the given text, leaving that call out. If
// no call begins so, the whole log comes back.
std::vector<std::string> CallsBefore(const test::CallLogPlatform& p, const std::string& stop) {
  std::vector<std::string> out;
  for (const auto& c : p.calls) {
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    if (c.rfind(stop, 0) == 0) break;
    out.push_back(c);
  }
  return out;
}

// Writes a record with only the screen mode set and the rest zero. It returns nothing because
// ASSERT_TRUE can only be used in a function that returns void.
void SaveScreenMode(int mode) {
  SaveValues v;
  v.OptionSlots[0] = mode;
  ASSERT_TRUE(WriteSaveRecord(kSaveFileName, v));
}

// Both windowed modes ask for the window before the screen mode is set, and only mode 1 also sets
// a window scale. The lists are compared whole, so an extra, missing or reordered call fails.
TEST_F(StartUpTest, ScreenModeDecidesTheSetUpCalls) {
  const struct {
    int mode;
    std::vector<std::string> calls;
  } cases[] = {
      {0, {"SetWindowTitle Gloamhold_Trial", "SetScreenMode 320 240 16 60", "SetFullScreenResolution 2",
           "SetScaleFilter 1 0", "SetWaitVSync 1"}},
      {1, {"SetWindowTitle Gloamhold_Trial", "SetWindowed 1", "SetScreenMode 320 240 16 60",
           "SetFullScreenResolution 2", "SetWindowScale 2 -1", "SetScaleFilter 1 0", "SetWaitVSync 1"}},
      {2, {"SetWindowTitle Gloamhold_Trial", "SetWindowed 1", "SetScreenMode 320 240 16 60",
           "SetFullScreenResolution 2", "SetScaleFilter 1 0", "SetWaitVSync 1"}},
      // An unknown saved mode falls back to full screen.
      {7, {"SetWindowTitle Gloamhold_Trial", "SetScreenMode 320 240 16 60", "SetFullScreenResolution 2",
           "SetScaleFilter 1 0", "SetWaitVSync 1"}},
  };
  for (const auto& c : cases) {
    SaveScreenMode(c.mode);
    auto game = NewGame();
    test::CallLogPlatform p;
    ASSERT_EQ(StartUp(*game, p, {}), 0);
    EXPECT_EQ(CallsBefore(p, "InitPlatform"), c.calls) << "mode " << c.mode;
    // The fallback shows only in the calls made: for a saved 7 the active mode still reads 7.
    EXPECT_EQ(game->app.activeScreenMode, c.mode);
  }
}

TEST_F(StartUpTest, CommandLineOverrideChangesTheModeButNotTheSave) {
  SaveScreenMode(0);
  auto game = NewGame();
  test::CallLogPlatform p;
  StartOptions options;
  options.screenModeOverride = 1;
  ASSERT_EQ(StartUp(*game, p, options), 0);
  // Of the modes tested above only mode 1 sets a window scale, so this call shows that the
  // override won over the saved 0.
  EXPECT_TRUE(p.Called("SetWindowScale 2 -1"));
  EXPECT_EQ(game->save.OptionSlots[0], 0);
}

TEST_F(StartUpTest, LoadsInOrderThenStartsTheTitleMusicAndSetsTheClip) {
  auto game = NewGame();
  test::CallLogPlatform p;
  ASSERT_EQ(StartUp(*game, p, {}), 0);
  std::vector<std::string> after;
  // Keeps the log from InitPlatform on; the calls before it depend on the screen mode and have
  // their own test.
  for (std::size_t i = p.IndexOf("InitPlatform"); i < p.calls.size(); ++i) after.push_back(p.calls[i]);
  // The game's own resources come first, in their order; what the catalogue
  // adds to start-up follows them.
  std::vector<int> sheets = {112, 113, 114, 115, 116, 117, 118, 105, 119, 120};
  std::vector<int> sounds = {108, 111};
  for (int id = 122; id <= 142; ++id) sounds.push_back(id);
  // 108, 111 and the 21 ids from 122 to 142 make 23 sounds, so 144 is the 24th, the one whose
  // handle the music calls carry. 143 comes after it, so the order of these two lines matters.
  sounds.push_back(144);
  sounds.push_back(143);
  // Catalogue entries loaded at start are added in catalogue order, skipping ids already listed,
  // so that no load is expected twice.
  for (const CatalogueSheet& s : SheetCatalogue())
    if (s.load == AssetLoad::AtStart && std::find(sheets.begin(), sheets.end(), s.id) == sheets.end())
      sheets.push_back(s.id);
  for (const CatalogueSound& s : SoundCatalogue())
    if (s.load == AssetLoad::AtStart && std::find(sounds.begin(), sounds.end(), s.id) == sounds.end())
      sounds.push_back(s.id);
  std::vector<std::string> expected = {"InitPlatform", "ShowMouseCursor 0"};
  for (int id : sheets) expected.push_back("LoadImageResource " + std::to_string(id));
  for (int id : sounds) expected.push_back("LoadSoundResource " + std::to_string(id) + " WAVE");
  // Handles count up from 1: the sheets, then 23 sounds, then the music (34
  // with the ten sheets).
  const int music = int(sheets.size()) + 24;
  // The window's icon is the launcher's: the desktop icon's 48-pixel sheet.
  expected.push_back("LoadImageResource 148");
  // Images and sounds share one count of handles. With nothing added by the catalogue that is 10
  // sheets and 25 sounds, so the icon gets 36.
  const int icon = int(sheets.size() + sounds.size()) + 1;  // after every start-up load
  expected.push_back("SetWindowIcon " + std::to_string(icon) + " 0 0 48 48");
  expected.push_back("SetSoundVolume 150 " + std::to_string(music));
  expected.push_back("PlaySound " + std::to_string(music) + " 3 1");
  expected.push_back("SetClipRect 0 0 321 241");
  expected.push_back("SetDrawTarget 0");
  EXPECT_EQ(after, expected);
  EXPECT_EQ(game->assets.MusicSlot, music);
  EXPECT_FALSE(p.Called("LoadImageResource 121"));
}

TEST_F(StartUpTest, PlatformFailureStopsBeforeLoadingAnything) {
  auto game = NewGame();
  test::CallLogPlatform p;
  p.initResult = -1;
  EXPECT_EQ(StartUp(*game, p, {}), -1);
  // "Load" begins both the image and the sound calls, so one check covers the two.
  EXPECT_FALSE(p.Called("Load"));
  EXPECT_FALSE(p.Called("ShowMouseCursor"));
}

// The pass must write the save before it acts on the quit, or the last progress would be lost. It
// then returns false without presenting a frame.
TEST_F(MainLoopTest, QuitInTheSameFrameAsASaveStillWritesIt) {
  auto game = NewGame();
  test::CallLogPlatform p;
  game->save.stones = 17;
  game->app.saveRequested = 1;
  game->app.quitRequested = 1;
  EXPECT_FALSE(RunMainLoopPass(*game, p));
  EXPECT_EQ(game->app.saveRequested, 0);
  SaveValues back;
  ASSERT_EQ(ReadSaveRecord(kSaveFileName, back), SaveRead::Read);
  EXPECT_EQ(back.stones, 17);
  EXPECT_FALSE(p.Called("Present"));
}

TEST_F(MainLoopTest, ClosingTheWindowEndsTheLoopBeforeAPendingSave) {
  auto game = NewGame();
  test::CallLogPlatform p;
  // The very first pump reports the window closed, so the loop ends before the pass reaches the
  // save, unlike a quit asked for inside the game.
  p.quitAtPump = 0;
  game->app.saveRequested = 1;
  EXPECT_EQ(RunMainLoop(*game, p), 0);
  EXPECT_FALSE(std::filesystem::exists(kSaveFileName));
  EXPECT_TRUE(p.Called("ShutdownPlatform"));
}

// Without a finer clock a frame has 16 ms: 16 - 5 leaves 11 to sleep, and the clock goes from 1000
// to 1011.
TEST_F(MainLoopTest, PacingSleepsOutTheFrameButNeverAfterALongOne) {
  auto game = NewGame();
  test::CallLogPlatform p;
  p.now = 1000;
  game->app.lastFrameMs = 995;  // 5 ms spent: sleep 11
  PaceFrame(*game, p);
  EXPECT_EQ(p.calls, std::vector<std::string>{"SleepMs 11"});
  EXPECT_EQ(game->app.lastFrameMs, 1011);  // read after the sleep

  p.calls.clear();
  p.now = game->app.lastFrameMs + 40;  // a slow frame
  PaceFrame(*game, p);
  EXPECT_TRUE(p.calls.empty());
  // The late time becomes the new starting point, so the 24 ms overrun is not taken from later
  // frames.
  EXPECT_EQ(game->app.lastFrameMs, p.now);

  // Nothing is left to sleep, and no sleep of 0 ms may be asked for either.
  p.now = game->app.lastFrameMs + 16;  // exactly on budget
  PaceFrame(*game, p);
  EXPECT_TRUE(p.calls.empty());
}

// With a clock finer than a millisecond, frames are due every sixtieth of a
// second: sixty frames take a second, the whole-millisecond sleeps evening out.
TEST_F(MainLoopTest, APreciseClockPacesSixtyFramesToTheSecond) {
  // Reports the same clock in microseconds, which is enough to move PaceFrame from the 16 ms
  // budget to exact sixtieths.
  struct PreciseClock : test::CallLogPlatform {
    double NowMicroseconds() override { return now * 1000.0; }
  };
  auto game = NewGame();
  PreciseClock p;
  p.now = 5000;
  PaceFrame(*game, p);  // the first frame sets the beat
  const int start = p.now;
  for (int frame = 0; frame < 60; ++frame) {
    p.now += 3;  // the frame's own work
    PaceFrame(*game, p);
  }
  // Sleeping to a fixed 16 ms would give 960 and to 17 ms 1020; only a mix of the two comes within
  // 1 ms of a second.
  EXPECT_NEAR(p.now - start, 1000, 1);

  // After a long frame the next follows at once, without rushing to catch up.
  p.now += 100;
  p.calls.clear();
  PaceFrame(*game, p);
  EXPECT_TRUE(p.calls.empty());
  p.now += 3;
  PaceFrame(*game, p);
  // The beat starts again from the long frame: the next is due 16.67 ms later, 3 are spent, and
  // the 13.67 left are slept as 14.
  EXPECT_EQ(p.calls, std::vector<std::string>{"SleepMs 14"});
}

TEST_F(MainLoopTest, FramePassReadsThePointerCountsAndPresentsLast) {
  auto game = NewGame();
  test::CallLogPlatform p;
  p.mouseX = 123;
  p.mouseY = 45;
  ASSERT_TRUE(RunMainLoopPass(*game, p));
  EXPECT_EQ(game->world.mouseX, 123);
  EXPECT_EQ(game->world.mouseY, 45);
  EXPECT_EQ(game->app.frameCounter, 1);
  // Calling back() on an empty vector is undefined, so this has to stop the test first.
  ASSERT_FALSE(p.calls.empty());
  EXPECT_EQ(p.calls.back(), "Present");
}

}  // namespace
}  // namespace gh
