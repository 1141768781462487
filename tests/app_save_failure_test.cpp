// The player's progress: a record the game cannot read is never written
// over, and a save that does not reach the disk is said on stderr and shown
// on the base screen until one does.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/main_loop.h"
#include "app/save_record.h"
#include "support/call_log_platform.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"
#include "ui/interface_state.h"

namespace gh {
namespace {

namespace fs = std::filesystem;

using SaveFailure = test::InTempDir;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

bool Drew(const test::CallLogPlatform& p, int x, int y, const std::string& text) {
  const std::string head = "DrawText " + std::to_string(x) + " " + std::to_string(y) + " ";
  return std::any_of(p.calls.begin(), p.calls.end(), [&](const std::string& c) {
    return c.starts_with(head) && c.ends_with(" " + text);
  });
}

SaveValues Progress(int missions, int stones) {
  SaveValues v;
  v.missionsCleared = missions;
  v.stones = stones;
  return v;
}

// A first win after start-up asks for a save: the record must stay as it was.
TEST_F(SaveFailure, ARecordThatCannotBeReadIsNeverWrittenOver) {
  ASSERT_TRUE(WriteSaveRecord(kSaveFileName, Progress(3, 777)));
  const std::string before = Bytes(kSaveFileName);
  ASSERT_EQ(::chmod(kSaveFileName, 0), 0);
  ::testing::internal::CaptureStderr();
  const int status = test::RunAsOrdinaryUser([] {
    auto game = NewGame();
    test::CallLogPlatform p;
    if (StartUp(*game, p, {}) != 0) return 10;
    if (game->save.missionsCleared != 0 || game->save.stones != 0) return 11;
    game->save.missionsCleared = 1;
    game->app.saveRequested = 1;
    RunMainLoopPass(*game, p);
    return game->app.saveFailed == 1 ? 0 : 12;
  });
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(status, test::kCouldNotDropRoot);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(::chmod(kSaveFileName, 0600), 0);
  EXPECT_EQ(Bytes(kSaveFileName), before);
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_NE(said.find("cannot read the save gh_save.dat (Permission denied); playing without saving"),
            std::string::npos)
      << said;
}

// A write that fails keeps the record as it was, says why in one line, and
// leaves nothing half-written beside it.
TEST_F(SaveFailure, AFailedSaveIsSaidAndTheRecordKept) {
  ASSERT_TRUE(WriteSaveRecord(kSaveFileName, Progress(3, 777)));
  const std::string before = Bytes(kSaveFileName);
  auto game = NewGame();
  game->save = Progress(4, 900);
  game->app.saveRequested = 1;
  test::CallLogPlatform p;
  std::string said;
  {
    test::FullDisk full(64);  // half a record
    RunMainLoopPass(*game, p);
    said = full.said();
  }
  EXPECT_EQ(game->app.saveFailed, 1);
  EXPECT_EQ(Bytes(kSaveFileName), before);
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_NE(said.find("could not be saved to gh_save.dat (File too large)"), std::string::npos) << said;
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator("."), {}).size(), 1u);
}

// The line stays on the base screen from the failed save until one succeeds.
TEST_F(SaveFailure, TheBaseScreenSaysSoUntilASaveGetsThrough) {
  auto game = NewGame();
  game->ui.scene = Base;
  test::CallLogPlatform p;
  const auto shown = [&] {
    p.calls.clear();
    RunMainLoopPass(*game, p);
    const bool ja = Drew(p, 10, 186, "保存失敗"), en = Drew(p, 78, 192, "Save failed");
    EXPECT_EQ(ja, en);
    return ja && en;
  };
  EXPECT_FALSE(shown());
  {
    test::FullDisk full(64);
    game->app.saveRequested = 1;
    EXPECT_TRUE(shown());
    EXPECT_TRUE(shown());  // every frame, not once
  }
  game->app.saveRequested = 1;
  EXPECT_FALSE(shown());
  // Playing without saving: a save asked for is not kept, and the screen says so.
  game->app.saveWritable = false;
  game->app.saveRequested = 1;
  EXPECT_TRUE(shown());
}

}  // namespace
}  // namespace gh
