// The 128-byte save record "gh_save.dat": 32 little-endian int32.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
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

// The record's values are used as read, unvalidated, so a rule that computes
// with one does it in 64 bits and stores the result through this: a hand-edited
// file gives a large number, never an overflow.
constexpr int SaturatedInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// The 128 bytes the writer puts on disk for these values.
std::array<std::uint8_t, kSaveRecordBytes> EncodeSaveRecord(const SaveValues& values);
// Copies the whole little-endian ints among the first 128 of `size` bytes
// into `values`; the values the bytes do not reach keep what they were.
void DecodeSaveRecord(const std::uint8_t* bytes, std::size_t size, SaveValues& values);
enum class SaveRead {
  Read,
  Missing,     // no record yet, or something that is not one (a folder, a pipe)
  Unreadable,  // a record is there but cannot be read: it must not be written over
};

// Reads `path` into `values`. A missing file leaves them untouched; a short
// file supplies the ints it holds and leaves the rest as they were. Only a
// regular file is read: anything else (a folder, a pipe that would block
// start-up) counts as a missing record. Anything but a plain missing file is
// said in one line on stderr.
SaveRead ReadSaveRecord(const std::string& path, SaveValues& values);
// Writes the record beside `path`, flushes it to the disk and renames it over
// `path`, then flushes the folder: a failed write or a power cut leaves the
// earlier record or the new one, never a torn or empty one. On failure
// `error`, when given, says why.
bool WriteSaveRecord(const std::string& path, const SaveValues& values,
                     std::string* error = nullptr);

}  // namespace gh
