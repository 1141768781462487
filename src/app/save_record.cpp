#include "app/save_record.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/script.h"

namespace gh {

namespace {

constexpr int kIntCount = kSaveRecordBytes / 4;

// The record as 32 ints: progress, stones, the ten option slots, and the first
// ten upgrade levels. The last ten ints are always written as 0, so upgrade
// levels 10..19 (which nothing uses) do not survive a save.
std::array<std::int32_t, kIntCount> ToInts(const SaveValues& v) {
  // The braces zero all 32 ints, which is what leaves 22 to 31 at 0.
  std::array<std::int32_t, kIntCount> ints{};
  ints[0] = v.missionsCleared;
  ints[1] = v.stones;
  for (int i = 0; i < 10; ++i) ints[2 + i] = v.OptionSlots[i];
  for (int i = 0; i < 10; ++i) ints[12 + i] = v.UpgradeLevels[i];
  return ints;
}

// The index must be 0 to 31. Unlike ToInts, this fills all twenty upgrade levels: index 12 is
// level 0 and index 31 is level 19.
void FromInt(SaveValues& v, int index, std::int32_t value) {
  if (index == 0) v.missionsCleared = value;
  else if (index == 1) v.stones = value;
  else if (index < 12) v.OptionSlots[index - 2] = value;
  else v.UpgradeLevels[index - 12] = value;
}

}  // namespace

std::array<std::uint8_t, kSaveRecordBytes> EncodeSaveRecord(const SaveValues& values) {
  std::array<std::uint8_t, kSaveRecordBytes> bytes{};
  const auto ints = ToInts(values);
  for (int i = 0; i < kIntCount; ++i) {
    // Shifting the unsigned form gives the same bytes on any machine, negatives included: -2 is
    // stored as FE FF FF FF.
    const auto u = static_cast<std::uint32_t>(ints[i]);
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = std::uint8_t(u >> (8 * b));
  }
  return bytes;
}

void DecodeSaveRecord(const std::uint8_t* bytes, std::size_t size, SaveValues& values) {
  // Only whole ints count: a short file supplies what it holds.
  const std::size_t ints = std::min<std::size_t>(size, kSaveRecordBytes) / 4;
  // Ten bytes make two whole ints, so only missionsCleared and stones are set and the last two
  // bytes are ignored.
  for (std::size_t i = 0; i < ints; ++i) {
    std::uint32_t u = 0;
    for (int b = 0; b < 4; ++b) u |= std::uint32_t(bytes[4 * i + b]) << (8 * b);
    FromInt(values, int(i), static_cast<std::int32_t>(u));
  }
}

SaveRead ReadSaveRecord(const std::string& path, SaveValues& values) {
  std::string bytes, error;
  const auto keep = [&](const std::string& why) {
    std::fprintf(stderr,
                 "gloamhold: cannot read the save %s (%s); playing without saving, so that it is "
                 "not written over\n",
                 PrintableToken(path).c_str(), why.c_str());
    return SaveRead::Unreadable;
  };
  switch (ReadRegularFile(path, kSaveRecordBytes, bytes, error)) {
    case FileRead::Read:
      // A record cut short (or grown) is not one: its missing values would
      // quietly start a new game, which the next save would then write over it.
      if (bytes.size() != std::size_t(kSaveRecordBytes))
        return keep(std::to_string(bytes.size()) + " bytes, not the " +
                    std::to_string(kSaveRecordBytes) + " of a save");
      DecodeSaveRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), values);
      return SaveRead::Read;
    case FileRead::Missing:
      return SaveRead::Missing;
    case FileRead::TooLarge:
      return keep("over " + std::to_string(kSaveRecordBytes) + " bytes, not a save");
    case FileRead::NotRegular:
      return keep("not a regular file");
    case FileRead::DanglingLink:
      return keep("a link to a file that is not there");
    case FileRead::Unreadable:
      break;
  }
  return keep(error);
}

bool WriteSaveRecord(const std::string& path, const SaveValues& values, std::string* error) {
  const auto bytes = EncodeSaveRecord(values);
  std::string why;
  if (ReplaceFileDurably(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, why))
    return true;
  // The reason is passed on only after a failure; on success `error` keeps what it held.
  if (error != nullptr) *error = why;
  return false;
}

}  // namespace gh
