// Input sampling: the buttons and keys of this frame, the latches that make a
// press act once, the pointer clamp, and the I and T window toggles.
#pragma once

namespace gh {

struct Game;
class Platform;

// First thing of every game frame. Reads the buttons and keys, updates every
// latch (a latch clears on the first frame its input is up, in any scene),
// clamps the pointer to 0..320 x 0..240 and, in battle, toggles the heroine's
// bag window with I and the status window with T, once per press.
// `rulesRest` on a frame the game-speed assist rests the battle's rules: a
// press of the buttons or of Space made then reads as held on the next frame
// they advance, so the rules see every press.
void SampleInput(Game& game, Platform& platform, bool rulesRest = false);

}  // namespace gh
