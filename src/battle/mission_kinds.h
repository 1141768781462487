// The mission rows name kinds of monster by their codes; each of those kinds
// must have its row in kMonsterKinds, or the battle could not make, move or
// draw it. battle/waves.cpp refuses the mission table at build time when one
// has none.
#pragma once

#include "battle/missions.h"
#include "battle/monster_kinds.h"

namespace gh {

// Every monster the waves of `m` send out and every one its briefing shows.
constexpr bool NamesOnlyKindsOfTheTable(const Mission& m) {
  for (const WaveRow& wave : m.waves)
    for (int g = 0; g < wave.groups && g < int(wave.group.size()); ++g) {
      const WaveGroup& group = wave.group[std::size_t(g)];
      for (int i = 0; i < group.count && i < int(group.spawns.size()); ++i)
        if (FindMonsterKind(group.spawns[std::size_t(i)].kind) == nullptr) return false;
    }
  for (const BriefingForce& force : m.briefing.forces)
    if (force.level != nullptr && FindMonsterKind(force.kind) == nullptr) return false;
  return true;
}

}  // namespace gh
