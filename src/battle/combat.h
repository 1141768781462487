// Combat entry points that the actor update, the frame and the draw-list walk
// call: monster and companion behaviour, shot hits on actors, shots, props,
// waves, and shot drawing.
#pragma once

namespace gh {

struct Game;
class Platform;

// Per-actor behaviour, called from the actor update for a live actor.
void UpdateCompanion(Game& game, Platform& platform, int slot);
void UpdateSerpent(Game& game, Platform& platform, int slot);
void UpdateBrute(Game& game, Platform& platform, int slot);
// Every shot against one actor, with damage and its effects.
void TestShotHitsOnActor(Game& game, Platform& platform, int slot);

// Frame steps in the battle scene.
void RunWaves(Game& game, Platform& platform);
void UpdateShots(Game& game, Platform& platform);
void UpdateProps(Game& game, Platform& platform);

// Draws one shot or effect of the draw list.
void DrawShot(Game& game, Platform& platform, int shotSlot);

}  // namespace gh
