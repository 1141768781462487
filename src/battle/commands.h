// The player's commands in battle: hovering and picking up drops, turning
// toward the pointer, the skill bar, aiming and walking.
#pragma once

namespace gh {

struct Game;
class Platform;

// The item on the pointer, let go when she falls or leaves the battle, goes
// back into the bag it came from, or onto the ground beside her when that bag
// is full: held stones are banked like the rest.
void ReturnHeldItem(Game& game);

// What the interface windows report about the pointer this frame.
bool PointerOverBagWindow(const Game& game);
bool PointerOverStatusWindow(const Game& game);
bool PointerOnStatusControl(const Game& game);

// The drop under the pointer (the last listed wins) that the heroine can see;
// then whether it lies within her reach. Its tooltip is the interface's.
void HoverDrops(Game& game);
// A fresh press on a drop within reach puts it into her bag.
void PickUpDrop(Game& game, Platform& platform);
// She faces the pointer (not while sliding); a held button while she stands
// also turns her walking direction.
void FaceHeroine(Game& game);
// A held left button with bolts left: she aims, and walks at half speed.
void AimHeroine(Game& game);
// W A S D: 1.5 pixels a frame, 0.71 of that on each axis diagonally.
void WalkHeroine(Game& game, Platform& platform);

// All of the above after HoverDrops, with the skill bar between facing and
// aiming. Battle only.
void RunPlayerCommands(Game& game, Platform& platform);

}  // namespace gh
