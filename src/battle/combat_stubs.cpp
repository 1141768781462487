// Placeholders until combat lands; each does nothing.
#include "battle/combat.h"

namespace gh {

void UpdateCompanion(Game&, Platform&, int) {}
void UpdateSerpent(Game&, Platform&, int) {}
void UpdateBrute(Game&, Platform&, int) {}
void TestShotHitsOnActor(Game&, Platform&, int) {}
void RunWaves(Game&, Platform&) {}
void UpdateShots(Game&, Platform&) {}
void UpdateProps(Game&, Platform&) {}
void DrawShot(Game&, Platform&, int) {}

}  // namespace gh
