// Actor drawing: shadow, the sprite frame for the actor's kind and state, the
// extra layers of a few states, and a small health bar.
#pragma once

namespace gh {

struct Game;
class Platform;

// Draws actor `slot` when draw-list entry p is an actor.
void DrawActorEntry(Game& game, Platform& platform, int p, int slot);

// Opacity of a dying monster fading out after 900 frames: 247 at 901, three
// less each frame, never below 0.
int DyingOpacity(int deathTimer);

}  // namespace gh
