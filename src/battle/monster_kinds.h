// Actor.kind of the monsters.
#pragma once

namespace gh {

constexpr int kSerpent = 40;  // the common monster
constexpr int kBrute = 400;   // the large monster

}  // namespace gh
