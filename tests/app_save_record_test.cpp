#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/save_record.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

using SaveRecordTest = test::InTempDir;

// Binary mode keeps the bytes exactly as given, and the temporary stream closes the file at the
// end of the statement, before a test reads it.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Little-endian int i of a record.
std::int32_t IntAt(const std::vector<std::uint8_t>& b, int i) {
  // The top byte is made unsigned before the shift, since a value such as 0xFF shifted by 24 does
  // not fit in a signed int. Four 0xFF bytes come back as -1.
  return std::int32_t(b[4 * i] | b[4 * i + 1] << 8 | b[4 * i + 2] << 16 | std::uint32_t(b[4 * i + 3]) << 24);
}

// The reverse of IntAt: lowest byte first, shifted as unsigned so that negative values keep their
// bit pattern. -5 becomes FB FF FF FF.
std::vector<std::uint8_t> RecordOf(const std::vector<std::int32_t>& ints) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t v : ints)
    for (int b = 0; b < 4; ++b) bytes.push_back(std::uint8_t(std::uint32_t(v) >> (8 * b)));
  return bytes;
}

TEST_F(SaveRecordTest, MissingFileLeavesEveryValueAtZero) {
  SaveValues v;
  EXPECT_EQ(ReadSaveRecord(kSaveFileName, v), SaveRead::Missing);
  EXPECT_EQ(v.missionsCleared, 0);
  EXPECT_EQ(v.stones, 0);
  EXPECT_EQ(v.OptionSlots[0], 0);  // full screen
}

// Each int carries its own index, 1000 + i, so a value read from the wrong place shows where it
// came from. The slots start at int 2 and the levels at int 12, which puts UpgradeLevels[19] at
// int 31, the last.
TEST_F(SaveRecordTest, FullRecordFillsEveryValueInOrder) {
  std::vector<std::int32_t> ints(32);
  for (int i = 0; i < 32; ++i) ints[i] = 1000 + i;
  ints[1] = -5;  // values are not validated
  WriteBytes(kSaveFileName, RecordOf(ints));
  SaveValues v;
  ASSERT_EQ(ReadSaveRecord(kSaveFileName, v), SaveRead::Read);
  EXPECT_EQ(v.missionsCleared, 1000);
  EXPECT_EQ(v.stones, -5);
  EXPECT_EQ(v.OptionSlots[0], 1002);
  EXPECT_EQ(v.OptionSlots[9], 1011);
  EXPECT_EQ(v.UpgradeLevels[0], 1012);
  EXPECT_EQ(v.UpgradeLevels[19], 1031);
}

// Only 128 bytes are a record: a shorter one (cut by a crash, emptied) or a
// longer one is kept as it is and said, and the values stay a new game's.
TEST_F(SaveRecordTest, ARecordOfAnyOtherSizeIsUnreadableAndSaid) {
  for (const std::size_t size : {0u, 10u, 127u, 129u}) {
    SCOPED_TRACE(size);
    auto bytes = RecordOf(std::vector<std::int32_t>(33, 7));
    bytes.resize(size);
    WriteBytes(kSaveFileName, bytes);
    SaveValues v;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadSaveRecord(kSaveFileName, v), SaveRead::Unreadable);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(v.missionsCleared, 0);
    EXPECT_EQ(v.stones, 0);
    EXPECT_NE(said.find("cannot read the save gh_save.dat ("), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(ReadBytes(kSaveFileName), bytes);
  }
}

TEST_F(SaveRecordTest, WrittenBytesAreTheLittleEndianImageWithTheTailZeroed) {
  SaveValues v;
  v.missionsCleared = 2;
  // Four different bytes show the order: 04 is written first, at byte 4, and 01 last, at byte 7.
  v.stones = 0x01020304;
  v.OptionSlots[0] = 1;
  v.OptionSlots[5] = 42;
  v.UpgradeLevels[7] = 3;
  v.UpgradeLevels[9] = -1;
  v.UpgradeLevels[12] = 7;  // never used, so never written
  ASSERT_TRUE(WriteSaveRecord(kSaveFileName, v));
  const auto bytes = ReadBytes(kSaveFileName);
  ASSERT_EQ(bytes.size(), 128u);
  EXPECT_EQ(bytes[4], 0x04);
  EXPECT_EQ(bytes[7], 0x01);
  EXPECT_EQ(IntAt(bytes, 0), 2);
  EXPECT_EQ(IntAt(bytes, 2), 1);
  // Slot 5 is int 2 + 5 = 7, and levels 7 and 9 are ints 12 + 7 = 19 and 12 + 9 = 21.
  EXPECT_EQ(IntAt(bytes, 7), 42);
  EXPECT_EQ(IntAt(bytes, 19), 3);
  EXPECT_EQ(IntAt(bytes, 21), -1);
  // Ints 22 to 31 are levels 10 to 19. They are written as 0 whatever they hold, here the 7 in
  // level 12.
  for (int i = 22; i < 32; ++i) EXPECT_EQ(IntAt(bytes, i), 0) << "int " << i;
}

TEST_F(SaveRecordTest, UnusedOptionSlotSurvivesRepeatedSaves) {
  std::vector<std::int32_t> ints(32);
  ints[0] = 1, ints[1] = 5, ints[2] = 2, ints[7] = 42;
  WriteBytes(kSaveFileName, RecordOf(ints));
  for (int round = 0; round < 3; ++round) {
    SaveValues v;
    ASSERT_EQ(ReadSaveRecord(kSaveFileName, v), SaveRead::Read);
    ASSERT_TRUE(WriteSaveRecord(kSaveFileName, v));
  }
  EXPECT_EQ(IntAt(ReadBytes(kSaveFileName), 7), 42);
}

TEST_F(SaveRecordTest, UnusedUpgradeLevelIsReadButWrittenBackAsZero) {
  std::vector<std::int32_t> ints(32);
  // Int 24 is 12 + 12. The reader hands the value over, and only the writer drops it.
  ints[24] = 7;  // UpgradeLevels[12]
  WriteBytes(kSaveFileName, RecordOf(ints));
  SaveValues v;
  ASSERT_EQ(ReadSaveRecord(kSaveFileName, v), SaveRead::Read);
  EXPECT_EQ(v.UpgradeLevels[12], 7);
  ASSERT_TRUE(WriteSaveRecord(kSaveFileName, v));
  EXPECT_EQ(IntAt(ReadBytes(kSaveFileName), 24), 0);
}

TEST_F(SaveRecordTest, FailedWriteKeepsTheEarlierRecord) {
  SaveValues first;
  first.stones = 123;
  ASSERT_TRUE(WriteSaveRecord(kSaveFileName, first));
  SaveValues second;
  second.stones = 999;
  {
    test::FullDisk full(64);
    EXPECT_FALSE(WriteSaveRecord(kSaveFileName, second));
  }
  EXPECT_EQ(IntAt(ReadBytes(kSaveFileName), 1), 123);
}

// Start-up reads the record only from a regular file. A pipe under its name
// used to block start-up until something wrote to it (here something has, so
// the old reader took the pipe's bytes for the record: a whole record, so that
// it returns rather than waiting for the rest); a folder read as an empty
// record. Neither is a record to write over, nor is a link to nothing.
TEST_F(SaveRecordTest, AnythingButARegularFileIsUnreadableSaidInOneLine) {
  ASSERT_EQ(mkfifo(kSaveFileName, 0600), 0);
  const int writer = open(kSaveFileName, O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  auto record = RecordOf({4, 999});
  record.resize(kSaveRecordBytes);
  ASSERT_EQ(write(writer, record.data(), record.size()), ssize_t(record.size()));
  std::filesystem::create_directory("folder");
  std::filesystem::create_symlink("gone/gh_save.dat", "dangling");
  const struct {
    std::string path;
    const char* why;
  } cases[] = {{kSaveFileName, "not a regular file"},
               {"folder", "not a regular file"},
               {"dangling", "a link to a file that is not there"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    SaveValues v;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadSaveRecord(c.path, v), SaveRead::Unreadable);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(v.missionsCleared, 0);
    EXPECT_EQ(v.stones, 0);
    EXPECT_NE(said.find(c.path + " (" + c.why + ")"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
  close(writer);
}

// The record is written to a name of its own: a link or a file someone put
// at the old temporary name is neither written through nor removed.
TEST_F(SaveRecordTest, ALinkAtATemporaryNameIsNeverWrittenThrough) {
  WriteBytes("victim", {1, 2, 3});
  std::filesystem::create_symlink("victim", std::string(kSaveFileName) + ".tmp");
  WriteBytes(std::string(kSaveFileName) + ".tmp.AAAAAA", {4, 5});
  SaveValues v;
  v.stones = 77;
  ASSERT_TRUE(WriteSaveRecord(kSaveFileName, v));
  EXPECT_EQ(IntAt(ReadBytes(kSaveFileName), 1), 77);
  EXPECT_EQ(ReadBytes("victim"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_TRUE(std::filesystem::is_symlink(std::string(kSaveFileName) + ".tmp"));
  EXPECT_EQ(ReadBytes(std::string(kSaveFileName) + ".tmp.AAAAAA"), (std::vector<std::uint8_t>{4, 5}));
  EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator("."), {}).size(), 4u);
}

// A new record is readable as a plain open would make it; a replaced one
// keeps the permissions its owner gave it.
TEST_F(SaveRecordTest, TheRecordKeepsItsPermissions) {
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(WriteSaveRecord(kSaveFileName, SaveValues{}));
  struct stat info {};
  ASSERT_EQ(::stat(kSaveFileName, &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  ASSERT_EQ(::chmod(kSaveFileName, 0600), 0);
  ASSERT_TRUE(WriteSaveRecord(kSaveFileName, SaveValues{}));
  ASSERT_EQ(::stat(kSaveFileName, &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ::umask(mask);
}

// A save kept elsewhere through a link (a dotfile manager's) is written
// where the link points, and the link stays a link.
TEST_F(SaveRecordTest, ALinkedRecordIsWrittenThroughToItsFile) {
  std::filesystem::create_directory("kept");
  SaveValues v;
  v.stones = 5;
  ASSERT_TRUE(WriteSaveRecord("kept/real.dat", v));
  std::filesystem::create_symlink("kept/real.dat", kSaveFileName);
  v.stones = 6;
  ASSERT_TRUE(WriteSaveRecord(kSaveFileName, v));
  EXPECT_TRUE(std::filesystem::is_symlink(kSaveFileName));
  EXPECT_EQ(IntAt(ReadBytes("kept/real.dat"), 1), 6);
  EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator("kept"), {}).size(), 1u);
}

}  // namespace
}  // namespace gh
