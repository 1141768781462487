// A save must reach the disk before it replaces the record, and the rename
// must reach it too: otherwise a power cut can leave an empty record. The
// test stands between the game and the C library's fsync and rename (this
// executable's definitions come first) and logs what was asked, in order.
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/save_record.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// What the save did, while a test listens; the listener belongs to the test.
std::vector<std::string>* g_fileLog = nullptr;

std::string PathOfDescriptor(int fd) {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
  return error ? "?" : path.filename().string();
}

}  // namespace

extern "C" int fsync(int fd) {
  if (g_fileLog != nullptr) g_fileLog->push_back("fsync " + PathOfDescriptor(fd));
  using Fn = int (*)(int);
  static const auto next = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "fsync"));
  return next(fd);
}

extern "C" int rename(const char* from, const char* to) {
  if (g_fileLog != nullptr) {
    g_fileLog->push_back("rename " + std::filesystem::path(from).filename().string() + " " +
                         std::filesystem::path(to).filename().string());
  }
  using Fn = int (*)(const char*, const char*);
  static const auto next = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "rename"));
  return next(from, to);
}

namespace gh {
namespace {

using SaveDurability = test::InTempDir;

TEST_F(SaveDurability, TheRecordIsOnTheDiskBeforeTheRenameAndTheRenameAfterIt) {
  std::vector<std::string> log;
  g_fileLog = &log;
  SaveValues v;
  v.stones = 5;
  const bool written = WriteSaveRecord(kSaveFileName, v);
  g_fileLog = nullptr;
  ASSERT_TRUE(written);
  const std::string folder = std::filesystem::current_path().filename().string();
  // The temporary file has a name of its own: gh_save.dat.tmp. and six more.
  ASSERT_EQ(log.size(), 3u);
  const std::string temp = log[0].substr(std::string("fsync ").size());
  EXPECT_EQ(temp.rfind("gh_save.dat.tmp.", 0), 0u) << temp;
  EXPECT_EQ(temp.size(), std::string("gh_save.dat.tmp.XXXXXX").size()) << temp;
  EXPECT_EQ(log, (std::vector<std::string>{"fsync " + temp, "rename " + temp + " gh_save.dat",
                                           "fsync " + folder}));
}

// A data or settings folder the game makes is flushed into its parent, each
// level from the outermost in, or a power cut could lose the folder and the
// save in it.
TEST_F(SaveDurability, AFolderMadeIsFlushedIntoItsParent) {
  std::vector<std::string> log;
  g_fileLog = &log;
  std::string problem;
  const bool made = PrepareWritableFolder("data/gloamhold", problem);
  g_fileLog = nullptr;
  ASSERT_TRUE(made) << problem;
  const std::string folder = std::filesystem::current_path().filename().string();
  EXPECT_EQ(log, (std::vector<std::string>{"fsync " + folder, "fsync data"}));
}

}  // namespace
}  // namespace gh
