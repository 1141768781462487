// The end of a battle: the way back from a lost one, the exit portal of a won
// one, and the bank that the heroine's magic stones go into.
#pragma once

namespace gh {

struct Game;
class Platform;

// Magic stones paid for winning mission `qid`; 0 for an unknown mission.
int MissionReward(int qid);
// Carries the heroine's magic stones home into the bank and asks for a save.
void BankStones(Game& game);
// The magic stones in her bag: what BankStones would carry home now.
int StonesCarried(const Game& game);
// The bank never holds more than the cap.
void CapStones(Game& game);

// A lost battle, once the heroine has lain 50 frames: after 400 the failure
// has faded in; a fresh right click goes back to the base, empties the battle
// tables and banks her stones.
void RunLostMission(Game& game);
// Leaving a battle being played from the pause menu: back to the base as
// from a lost one, but the magic stones she carries are left behind (the
// banked ones stay), the title music comes back, and a save is asked for.
void RetreatFromMission(Game& game, Platform& platform);

// A won battle: the result timer counts up to 400, the exit portal opens at
// 30 around the heroine, and standing still in it charges it; past 100 she
// leaves for the base with the reward.
void RunWonMission(Game& game, Platform& platform);

}  // namespace gh
