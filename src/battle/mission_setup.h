// Mission set-up: the opening state of mission QID.
#pragma once

namespace gh {

struct Game;
class Platform;

struct MissionPlan {
  int mapWidth, mapHeight;
  int waveCount;
  double startX, startY;  // the heroine
  int crystalHp;          // 0: no crystal to defend
};

// The plan of mission `qid` (0..4); an unknown mission gets mission 0's plan.
const MissionPlan& MissionPlanOf(int qid);

// Empties the battle tables, sets the map and wave plan, arms the heroine's
// two built-in skills from the enhancement levels, and creates the heroine,
// her companion and, on the defence missions, the crystal.
void SetUpMission(Game& game, Platform& platform);

}  // namespace gh
