// The 128-byte save record "gh_save.dat": 32 little-endian int32.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/save_values.h"

namespace gh {

constexpr int kSaveRecordBytes = 128;

// The 128 bytes the writer puts on disk for these values.
std::array<std::uint8_t, kSaveRecordBytes> EncodeSaveRecord(const SaveValues& values);
// Copies the whole little-endian ints among the first 128 of `size` bytes
// into `values`; the values the bytes do not reach keep what they were.
void DecodeSaveRecord(const std::uint8_t* bytes, std::size_t size, SaveValues& values);
enum class SaveRead {
  Read,
  Missing,     // no record yet
  Unreadable,  // something is there but is not a record that can be read: never write over it
};

// Reads `path` into `values`. A missing file leaves them untouched. Only a
// regular file of exactly 128 bytes is a record: anything else (a short or
// empty file, a longer one, a folder, a pipe, a link to nothing, a file the
// system will not give) is said in one line on stderr, left as it is and
// answered Unreadable, and the values stay untouched.
SaveRead ReadSaveRecord(const std::string& path, SaveValues& values);
// Writes the record beside `path`, flushes it to the disk and renames it over
// `path`, then flushes the folder: a failed write or a power cut leaves the
// earlier record or the new one, never a torn or empty one. On failure
// `error`, when given, says why.
bool WriteSaveRecord(const std::string& path, const SaveValues& values,
                     std::string* error = nullptr);

}  // namespace gh
