// The heroine's slide, and actors pushing one another and being held back by
// the crystal.
#pragma once

namespace gh {

struct Game;
struct World;

// One frame of the slide: 3 pixels along its angle, 30 frames, 90 pixels; the
// end restarts the recharge of the slot that cast it.
void MoveSlide(Game& game, int slot);

// Pushes a walking, emerging or sliding actor back out of the box beside each
// other actor (and the crystal) on the side it walks toward. The companion is
// never pushed and never pushes.
void PushApart(Game& game, int slot);

// The actor pass files every actor by where it stands before the first update
// and again after each actor's own update, so pushing looks only at actors
// nearby; outside a pass pushing looks at every actor.
void IndexActorsForPushing(World& world);
void RefileActorForPushing(World& world, int slot);
void StopIndexingForPushing(World& world);

}  // namespace gh
