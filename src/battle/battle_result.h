// World.battleResult: how the battle stands.
#pragma once

namespace gh {

constexpr int kBattlePlaying = 0;
constexpr int kBattleFailing = 1;  // lost; the failure's words fading in
constexpr int kBattleFailed = 2;   // lost; the words gone
constexpr int kBattleWon = 5;

}  // namespace gh
