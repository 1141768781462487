// Floating texts: damage numbers and item messages that rise over the map and
// expire after 30 frames of play. Their table, kinds and AppendFloatingText
// are with the other tables in battle/world.h.
#pragma once

namespace gh {

struct Game;
class Platform;

// Draws every text, then (unless paused) moves, ages and removes them. The
// interface layer calls it last.
void DrawFloatingTexts(Game& game, Platform& platform);

}  // namespace gh
