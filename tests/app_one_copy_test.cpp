// One copy of the game at a time saves in a data folder: a second copy, in
// another process, plays without saving and says so; the copy that holds the
// folder clears what a killed run left there; a folder deleted while the
// game runs is made again at the next save.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "app/save_record.h"
#include "platform/files.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

namespace fs = std::filesystem;

using OneCopy = test::InTempDir;

// The game in a process of its own, as a player starts a second copy;
// answers its exit status, with its standard error in err.txt.
int RunGameProcess(const std::string& args) {
  const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" GH_GAME_EXE "' " + args +
                              " >out.txt 2>err.txt </dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SaveValues Won(int missions) {
  SaveValues v;
  v.missionsCleared = missions;
  return v;
}

// The first copy holds the folder (this process); the second, started
// later, plays the campaign and wins 1-1, and the record stays the first
// one's, to be written by it alone.
TEST_F(OneCopy, ASecondCopyPlaysWithoutSavingAndSaysSo) {
  fs::create_directory("d");
  ASSERT_TRUE(WriteSaveRecord("d/gh_save.dat", Won(0)));
  const std::string before = test::FileText("d/gh_save.dat");
  const std::string campaign = "--headless --autopilot --seed 1 --frames 800 --data-dir d";
  {
    FolderLock first;
    std::string error;
    ASSERT_EQ(first.Take("d", error), FolderLock::Taken::Held) << error;
    EXPECT_EQ(RunGameProcess(campaign + " --settings d/settings.ini"), 0);
    EXPECT_EQ(test::FileText("d/gh_save.dat"), before);
    EXPECT_FALSE(fs::exists("d/settings.ini")) << "the settings are the first copy's too";
    EXPECT_NE(test::FileText("err.txt")
                  .find("gloamhold: another copy of the game is playing with the save in 'd'; "
                        "playing without saving\n"),
              std::string::npos)
        << test::FileText("err.txt");
    FolderLock third;
    EXPECT_EQ(third.Take("d", error), FolderLock::Taken::HeldByAnother);
  }
  // Once the first copy has ended, the next one saves.
  EXPECT_EQ(RunGameProcess(campaign + " --settings d/settings.ini"), 0);
  EXPECT_TRUE(fs::exists("d/settings.ini"));
  EXPECT_EQ(test::FileText("err.txt").find("another copy"), std::string::npos);
  SaveValues after;
  ASSERT_EQ(ReadSaveRecord("d/gh_save.dat", after), SaveRead::Read);
  EXPECT_EQ(after.missionsCleared, 1);
}

// A run killed while it saved leaves its temporary file; the next start
// removes it, and only what has that name pattern and is a plain file.
TEST_F(OneCopy, TheNextStartRemovesWhatAKilledRunLeft) {
  fs::create_directory("d");
  std::ofstream("d/gh_save.dat.tmp.Ab12Cd") << "half a record";
  std::ofstream("victim") << "someone's";
  fs::create_symlink("../victim", "d/gh_save.dat.tmp.Link12");
  std::ofstream("d/gh_save.dat.tmp") << "not the game's name";
  std::ofstream("d/gh_save.dat.tmp.longer1") << "nor this";
  EXPECT_EQ(RunGameProcess("--headless --frames 2 --data-dir d"), 0);
  EXPECT_FALSE(fs::exists("d/gh_save.dat.tmp.Ab12Cd"));
  EXPECT_TRUE(fs::is_symlink("d/gh_save.dat.tmp.Link12"));
  EXPECT_EQ(test::FileText("victim"), "someone's");
  EXPECT_TRUE(fs::exists("d/gh_save.dat.tmp"));
  EXPECT_TRUE(fs::exists("d/gh_save.dat.tmp.longer1"));
}

TEST_F(OneCopy, ADataFolderDeletedWhilePlayingIsMadeAgain) {
  PreparedRun run;
  ASSERT_FALSE(PrepareRun({"--headless", "--frames", "5", "--data-dir", "d/saves"}, nullptr, run));
  fs::remove_all("d");
  run.game->save = Won(3);
  run.game->app.saveRequested = 1;
  ASSERT_TRUE(RunMainLoopPass(*run.game, *run.platform));
  EXPECT_EQ(run.game->app.saveFailed, 0);
  SaveValues back;
  ASSERT_EQ(ReadSaveRecord("d/saves/gh_save.dat", back), SaveRead::Read);
  EXPECT_EQ(back.missionsCleared, 3);
}

}  // namespace
}  // namespace gh
