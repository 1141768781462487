// Actor.kind of the heroine's side (the monsters' kinds are in
// battle/monster_codes.h).
#pragma once

namespace gh {

constexpr int kHeroine = 1;
constexpr int kCompanion = 222;

}  // namespace gh
