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
