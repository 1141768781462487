// The 128-byte save record "gh_save.dat": 32 little-endian int32.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace gh {

constexpr int kSaveRecordBytes = 128;
constexpr int kStonesCap = 250000;
constexpr const char* kSaveFileName = "gh_save.dat";

struct SaveValues {
  int missionsCleared = 0;
  int stones = 0;
  std::array<int, 10> OptionSlots{};
  std::array<int, 20> UpgradeLevels{};
};

// The 128 bytes the writer puts on disk for these values.
std::array<std::uint8_t, kSaveRecordBytes> EncodeSaveRecord(const SaveValues& values);
// Reads `path` into `values`. A missing file leaves them untouched; a short
// file supplies the ints it holds and leaves the rest as they were.
// Returns false when the file could not be opened.
bool ReadSaveRecord(const std::string& path, SaveValues& values);
// Writes the record so that a failed write leaves any earlier file intact.
bool WriteSaveRecord(const std::string& path, const SaveValues& values);

}  // namespace gh
