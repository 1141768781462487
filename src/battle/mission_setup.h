// Mission set-up: the opening state of mission QID.
#pragma once

namespace gh {

struct Game;
class Platform;

struct Mission;

// The row of mission `qid`; a QID outside the mission table gets the first
// mission's.
const Mission& MissionPlanOf(int qid);

// Empties the battle tables, sets the map and wave plan, arms the heroine's
// two built-in skills from the enhancement levels, and creates the heroine,
// her companion and, on the defence missions, the crystal.
void SetUpMission(Game& game, Platform& platform);

}  // namespace gh
