// The values the save record keeps, as the rules use them (app/save_record.h
// reads and writes the record).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace gh {

constexpr const char* kSaveFileName = "gh_save.dat";  // the record's file
constexpr int kStonesCap = 250000;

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

}  // namespace gh
