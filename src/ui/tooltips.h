// Tooltips: the item names and categories, the size of an item's tooltip,
// and the drawing of whatever tooltip this frame prepared.
#pragma once

namespace gh {

struct Game;
class Platform;

struct TooltipSize {
  int w = 0, h = 0;
};
// Stones and coins need only two short lines.
TooltipSize ItemTooltipSize(int item);

// The tooltip texts of an item kind; empty for a kind the game does not know.
const char* ItemTooltipName(int item);
const char* ItemTooltipCategory(int item);

// Draws the prepared tooltip, if any; the interface layer calls it after the
// cursor.
void DrawTooltip(Game& game, Platform& platform);

}  // namespace gh
