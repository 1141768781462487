#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/asset_catalogue.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "app/save_record.h"
#include "app/sheet_ids.h"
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

// The settings file's scale of the large window: the save's x2 choice opens
// at x3; --window 2 is x2 whatever it says, and the other choices ignore it.
TEST_F(StartUpTest, TheLargeWindowOpensAtTheSettingsScale) {
  const struct {
    int mode, override;
    const char* scale;  // the SetWindowScale call, "" for none
  } cases[] = {{1, -1, "SetWindowScale 3 -1"}, {1, 1, "SetWindowScale 2 -1"}, {2, -1, ""}, {0, -1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    SaveScreenMode(c.mode);
    auto game = NewGame();
    game->settings.windowScale = 3;
    test::CallLogPlatform p;
    StartOptions options;
    options.screenModeOverride = c.override;
    ASSERT_EQ(StartUp(*game, p, options), 0);
    EXPECT_EQ(p.Called("SetWindowScale"), c.scale[0] != '\0');
    if (c.scale[0] != '\0') {
      EXPECT_TRUE(p.Called(c.scale));
    }
    EXPECT_EQ(game->save.OptionSlots[0], c.mode);
  }
}

// What start-up loads, as the catalogue has it: every sheet marked AtStart in
// row order, then every such sound; each load takes the next handle from 1.
struct CatalogueLoads {
  std::vector<std::string> calls;
  int musicHandle = 0;
};

CatalogueLoads StartUpLoadsOfTheCatalogue() {
  CatalogueLoads loads;
  for (const CatalogueSheet& s : SheetCatalogue())
    if (s.load == AssetLoad::AtStart)
      loads.calls.push_back("LoadImageResource " + std::to_string(s.id));
  for (const CatalogueSound& s : SoundCatalogue()) {
    if (s.load != AssetLoad::AtStart) continue;
    loads.calls.push_back("LoadSoundResource " + std::to_string(s.id) + " WAVE");
    if (s.level == SoundLevel::Music) loads.musicHandle = int(loads.calls.size());
  }
  return loads;
}

TEST_F(StartUpTest, LoadsTheCataloguesRowsInOrderThenStartsTheTitleMusicAndSetsTheClip) {
  auto game = NewGame();
  test::CallLogPlatform p;
  ASSERT_EQ(StartUp(*game, p, {}), 0);
  const std::size_t first = p.IndexOf("InitPlatform");
  ASSERT_LT(first + 2, p.calls.size());
  EXPECT_EQ(p.calls[first + 1], "ShowMouseCursor 0");
  const CatalogueLoads loads = StartUpLoadsOfTheCatalogue();
  ASSERT_NE(loads.musicHandle, 0) << "the catalogue starts a piece of music at start-up";
  std::vector<std::string> after(p.calls.begin() + std::ptrdiff_t(first) + 2, p.calls.end());
  for (std::size_t i = 0; i < loads.calls.size(); ++i) {
    ASSERT_LT(i, after.size()) << "start-up stopped before " << loads.calls[i];
    ASSERT_EQ(after[i], loads.calls[i]) << "load " << i + 1 << " (handle " << i + 1
                                        << ") is not the catalogue's row there";
  }
  const int icon = int(loads.calls.size()) + 1;  // after every start-up load
  const std::string music = std::to_string(loads.musicHandle);
  // The window's icon is the launcher's: the desktop icon's 48-pixel sheet.
  const std::vector<std::string> rest = {
      "LoadImageResource " + std::to_string(SheetWindowIcon),
      "SetWindowIcon " + std::to_string(icon) + " 0 0 48 48",
      "SetSoundVolume 150 " + music,
      "PlaySound " + music + " 3 1",
      "SetClipRect 0 0 321 241",
      "SetDrawTarget 0"};
  const auto restStart = after.begin() + std::ptrdiff_t(loads.calls.size());
  EXPECT_EQ(std::vector<std::string>(restStart, after.end()), rest);
  EXPECT_EQ(game->assets.MusicSlot, loads.musicHandle);
  EXPECT_FALSE(p.Called("LoadImageResource " + std::to_string(SheetEvent)));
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

// The window closed (or a signal came) right after a save was asked for, or
// on a screen whose changes are saved when it closes: the save is written
// before the platform goes down, and the state still shows the last frame.
TEST_F(MainLoopTest, ClosingTheWindowWritesWhatIsPendingFirst) {
  const struct {
    const char* what;
    int saveRequested, settingsDirty;
  } cases[] = {{"a save asked for", 1, 0}, {"purchases on a screen still open", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(kSaveFileName);
    auto game = NewGame();
    test::CallLogPlatform p;
    p.quitAtPump = 0;
    game->save.stones = 2466;
    game->save.UpgradeLevels[0] = 3;
    game->app.saveRequested = c.saveRequested;
    game->ui.settingsDirty = c.settingsDirty;
    EXPECT_EQ(RunMainLoop(*game, p), 0);
    SaveValues back;
    ASSERT_EQ(ReadSaveRecord(kSaveFileName, back), SaveRead::Read);
    EXPECT_EQ(back.stones, 2466);
    EXPECT_EQ(back.UpgradeLevels[0], 3);
    EXPECT_EQ(game->app.saveRequested, c.saveRequested);
    EXPECT_EQ(game->ui.settingsDirty, c.settingsDirty);
    EXPECT_TRUE(p.Called("ShutdownPlatform"));
  }
}

// Nothing pending, nothing written.
TEST_F(MainLoopTest, ClosingTheWindowWithNothingPendingWritesNothing) {
  auto game = NewGame();
  test::CallLogPlatform p;
  p.quitAtPump = 0;
  EXPECT_EQ(RunMainLoop(*game, p), 0);
  EXPECT_FALSE(std::filesystem::exists(kSaveFileName));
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

// The victory music is read once the first frame is shown, never again.
TEST_F(MainLoopTest, FramePassReadsThePointerCountsAndPresentsLast) {
  auto game = NewGame();
  test::CallLogPlatform p;
  p.mouseX = 123;
  p.mouseY = 45;
  ASSERT_TRUE(RunMainLoopPass(*game, p));
  EXPECT_EQ(game->world.mouseX, 123);
  EXPECT_EQ(game->world.mouseY, 45);
  EXPECT_EQ(game->app.frameCounter, 1);
  ASSERT_GE(p.calls.size(), 2u);
  EXPECT_EQ(p.calls[p.calls.size() - 2], "Present");
  EXPECT_EQ(p.calls.back(), "LoadSoundFile Sor.wav 3 -1");
  p.calls.clear();
  ASSERT_TRUE(RunMainLoopPass(*game, p));
  EXPECT_EQ(p.calls.back(), "Present");
}

}  // namespace
}  // namespace gh
