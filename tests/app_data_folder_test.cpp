/*
 * Checks where the game keeps its save and finds its victory music, and that it plays on when
 * there is no usable folder. ChooseDataFolder only decides; UseDataFolder then acts on the choice,
 * making the folder and setting whether saving is possible. A save is asked for by setting
 * saveRequested and is dealt with in the next main loop pass, so the tests set the flag, run one
 * pass and read the record back. The tests that touch files run in a temporary directory, which is
 * why their paths are relative.
 */
#include "app/data_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/assets.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "app/save_record.h"
#include "platform/user_folders.h"
#include "support/null_platform.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, ChoiceFollowsTheInstall) {
  const struct {
    const char* what;
    // An empty shareDir stands for the build tree, where the user's folder is passed over even if
    // there is one.
    std::string explicitDir, shareDir, userFolder;
    std::string expected;
  } cases[] = {
      {"--data-dir wins over everything", "saves", "/usr/share/gloamhold", "/x/gloamhold", "saves"},
      {"the build tree plays in the working directory", "", "", "/x/gloamhold", ""},
      {"installed: the user's data folder", "", "/usr/share/gloamhold", "/x/gloamhold", "/x/gloamhold"},
      {"installed, no user folder: none, not the working directory", "", "/usr/share/gloamhold", "", ""},
  };
  for (const auto& c : cases) {
    const DataFolderChoice got = ChooseDataFolder(c.explicitDir, c.shareDir, c.userFolder);
    EXPECT_EQ(got.dir, c.expected) << c.what;
    // The share folder is handed on whichever folder wins, because the music search falls back on
    // it.
    EXPECT_EQ(got.shareDir, c.shareDir) << c.what;
    // Only an installed game with no home at all has no folder.
    const bool noFolder = !c.shareDir.empty() && c.expected.empty();
    // An empty dir has two meanings, the working directory or no folder at all, and the text in
    // none tells them apart.
    EXPECT_EQ(!got.none.empty(), noFolder) << c.what;
  }
}

TEST(DataFolder, UserFoldersFollowTheXdgRules) {
  const struct {
    const char* what;
    const char *xdg, *home;
    std::string expected;
  } cases[] = {
      {"the XDG variable", "/x", "/h", "/x/gloamhold"},
      {"no XDG variable", nullptr, "/h", "/h/.local/share/gloamhold"},
      {"a relative XDG variable is ignored", "rel", "/h", "/h/.local/share/gloamhold"},
      {"no home at all", nullptr, nullptr, ""},
      {"an empty home", nullptr, "", ""},
  };
  // The variables' values come in as arguments, so the cases need not change the environment. An
  // empty home counts as a missing one.
  for (const auto& c : cases) EXPECT_EQ(XdgGameFolder(c.xdg, c.home, ".local/share"), c.expected) << c.what;
}

using DataFolderFiles = test::InTempDir;

// The same call is repeated as files appear, so each answer can differ from the last only because
// of the file just written.
TEST_F(DataFolderFiles, VictoryMusicComesFromTheDataFolderThenTheInstalledCopy) {
  fs::create_directories("data");
  fs::create_directories("share");
  // Neither has one: the data folder's name, which then loads nothing.
  EXPECT_EQ(FindVictoryMusic("data", "share"), "data/Sor.wav");
  std::ofstream("share/Sor.wav") << "installed";
  EXPECT_EQ(FindVictoryMusic("data", "share"), "share/Sor.wav");
  std::ofstream("data/Sor.wav") << "own";
  EXPECT_EQ(FindVictoryMusic("data", "share"), "data/Sor.wav");
  // In the working directory the bare name, as the game has always used.
  EXPECT_EQ(FindVictoryMusic("", ""), "Sor.wav");
}

// No Sor.wav anywhere: the victory is silent, and the player is told once
// where the game looked.
TEST_F(DataFolderFiles, AVictoryWithNoMusicSaysOnceWhereItLooked) {
  struct NoFiles : test::NullPlatform {
    // Acts as a load that fails, whatever the path.
    int LoadSoundFile(const char*, int, int) override { return kInvalidHandle; }
  } platform;
  auto game = NewGame();
  fs::create_directories("share");
  UseDataFolder(*game, {"data", "share", ""});
  ::testing::internal::CaptureStderr();
  StartMusic(platform, game->assets, 0);
  // The second start must add no line: the comparison below takes the whole of the captured text.
  StartMusic(platform, game->assets, 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "gloamhold: no victory music: no Sor.wav to play in 'data' or 'share'\n");
}

TEST_F(DataFolderFiles, AMissingDataFolderIsCreatedAndTheSaveGoesThere) {
  auto game = NewGame();
  // Two levels are missing here, so the parent has to be made as well.
  UseDataFolder(*game, {"deep/data", "", ""});
  EXPECT_TRUE(fs::is_directory("deep/data"));
  EXPECT_TRUE(game->app.saveWritable);
  game->save.stones = 77;
  // Only a request; the record is written by the pass below.
  game->app.saveRequested = 1;
  test::NullPlatform p;
  RunMainLoopPass(*game, p);
  SaveValues back;
  ASSERT_EQ(ReadSaveRecord("deep/data/gh_save.dat", back), SaveRead::Read);
  EXPECT_EQ(back.stones, 77);
  EXPECT_FALSE(fs::exists(kSaveFileName));
}

TEST_F(DataFolderFiles, AFolderThatCannotBeMadePlaysWithoutSaving) {
  // A plain file in the parent's place makes creating the folder fail for any user, root included,
  // which taking away permissions would not.
  std::ofstream("occupied") << "a file where the folder would go";
  auto game = NewGame();
  testing::internal::CaptureStderr();
  UseDataFolder(*game, {"occupied/data", "", ""});
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(game->app.saveWritable);
  EXPECT_NE(message.find("occupied/data"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  game->app.saveRequested = 1;
  test::NullPlatform p;
  EXPECT_TRUE(RunMainLoopPass(*game, p));
  // The request is dropped though nothing was saved, so it does not come up again on each later
  // pass.
  EXPECT_EQ(game->app.saveRequested, 0);
  EXPECT_TRUE(fs::is_regular_file("occupied"));
  // Nor may the failed save leave a temporary file beside the one in the way.
  EXPECT_FALSE(fs::exists("occupied.tmp"));
}

// An installed game started with neither XDG_DATA_HOME nor HOME has nowhere
// to keep the save: it says so and plays without one, rather than reading and
// writing a record in whatever folder it was started from.
TEST_F(DataFolderFiles, NoHomeAtAllPlaysWithoutSaving) {
  // A bait record under the bare save name in the working directory: the game must neither load
  // its 555 stones nor overwrite them.
  SaveValues stray;
  stray.stones = 555;
  ASSERT_TRUE(WriteSaveRecord(kSaveFileName, stray));
  auto game = NewGame();
  testing::internal::CaptureStderr();
  UseDataFolder(*game, ChooseDataFolder("", "/usr/share/gloamhold", ""));
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_NE(message.find(WhyNoUserDataFolder()), std::string::npos) << message;
  EXPECT_NE(message.find("playing without saving"), std::string::npos) << message;
  // With no data folder the music is still looked for in the installed copy.
  EXPECT_EQ(game->assets.victoryMusicFile, "/usr/share/gloamhold/Sor.wav");
  test::NullPlatform p;
  ASSERT_EQ(StartUp(*game, p, {}), 0);
  // A value of 555 here would mean that start-up had read the stray record.
  EXPECT_EQ(game->save.stones, 0);
  // A value unlike both 0 and 555, so a write to the stray file would show when it is read back.
  game->save.stones = 9;
  game->app.saveRequested = 1;
  RunMainLoopPass(*game, p);
  SaveValues back;
  ASSERT_EQ(ReadSaveRecord(kSaveFileName, back), SaveRead::Read);
  EXPECT_EQ(back.stones, 555);
  // Unlike the untouched file, this flag records that the requested save did not happen.
  EXPECT_EQ(game->app.saveFailed, 1);
}

}  // namespace
}  // namespace gh
