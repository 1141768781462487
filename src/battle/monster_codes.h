// Actor.kind of the monsters that the mission rows and the tests name; each
// kind's numbers are its row of kMonsterKinds (battle/monster_kinds.h).
#pragma once

namespace gh {

constexpr int kSerpent = 40;  // the common monster
constexpr int kBrute = 400;   // the large monster

}  // namespace gh
