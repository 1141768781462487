// The heroine's slide, and actors pushing one another and being held back by
// the crystal.
#pragma once

namespace gh {

struct Game;

// One frame of the slide: 3 pixels along its angle, 30 frames, 90 pixels; the
// end restarts the recharge of the slot that cast it.
void MoveSlide(Game& game, int slot);

// Pushes a walking, emerging or sliding actor back out of the box beside each
// other actor (and the crystal) on the side it walks toward. The companion is
// never pushed and never pushes.
void PushApart(Game& game, int slot);

}  // namespace gh
