#include "app/save_record.h"

#include <cstdio>
#include <filesystem>

namespace gh {

namespace {

constexpr int kIntCount = kSaveRecordBytes / 4;

// The record as 32 ints: progress, stones, the ten option slots, and the first
// ten upgrade levels. The last ten ints are always written as 0, so upgrade
// levels 10..19 (which nothing uses) do not survive a save.
std::array<std::int32_t, kIntCount> ToInts(const SaveValues& v) {
  std::array<std::int32_t, kIntCount> ints{};
  ints[0] = v.missionsCleared;
  ints[1] = v.stones;
  for (int i = 0; i < 10; ++i) ints[2 + i] = v.OptionSlots[i];
  for (int i = 0; i < 10; ++i) ints[12 + i] = v.UpgradeLevels[i];
  return ints;
}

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
    const auto u = static_cast<std::uint32_t>(ints[i]);
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = std::uint8_t(u >> (8 * b));
  }
  return bytes;
}

bool ReadSaveRecord(const std::string& path, SaveValues& values) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::array<std::uint8_t, kSaveRecordBytes> bytes{};
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  // Only whole ints count: a short file supplies what it holds, and the
  // values it does not reach keep what they were.
  for (std::size_t i = 0; i < got / 4; ++i) {
    std::uint32_t u = 0;
    for (int b = 0; b < 4; ++b) u |= std::uint32_t(bytes[4 * i + b]) << (8 * b);
    FromInt(values, int(i), static_cast<std::int32_t>(u));
  }
  return true;
}

bool WriteSaveRecord(const std::string& path, const SaveValues& values) {
  // Written beside the record and renamed over it, so a write that fails half
  // way (a full disk) never leaves a truncated record behind.
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const auto bytes = EncodeSaveRecord(values);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  std::error_code error;
  if (ok) std::filesystem::rename(temp, path, error);
  if (!ok || error) {
    std::filesystem::remove(temp, error);
    return false;
  }
  return true;
}

}  // namespace gh
