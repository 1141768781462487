/*
 * Measures the tooltip for the hovered drop, picks its side by where the drop lies relative to the
 * heroine, and leaves size, data and screen position in the interface state; nothing is drawn
 * here.
 */
#include "ui/drop_tooltip.h"

#include "app/game.h"
#include "ui/tooltips.h"

namespace gh {

void PlaceDropTooltip(Game& game) {
  const World& w = game.world;
  if (w.hoveredDrop < 0) return;
  const Drop& drop = w.drops[w.hoveredDrop];
  const Actor& heroine = w.actors[0];
  Interface& ui = game.ui;
  const TooltipSize size = ItemTooltipSize(drop.item);
  int ox = 0, oy = 0;
  // Later rules win: the box opens away from the heroine.
  if (drop.x >= heroine.Lx && drop.y >= heroine.Ly) ox = -size.w - 16, oy = -size.h;
  if (drop.x >= heroine.Lx && drop.y <= heroine.Ly) ox = -size.w - 16, oy = 32;
  if (drop.x <= heroine.Lx && drop.y >= heroine.Ly) ox = 0, oy = -size.h;
  if (drop.x <= heroine.Lx && drop.y <= heroine.Ly) ox = 0, oy = 32;
  // Within 32 units of her column only ox is replaced, centring the box on drop.x + 16; oy keeps
  // the earlier choice.
  if (heroine.Lx - 32 <= drop.x && drop.x <= heroine.Lx + 32) ox = -size.w / 2;
  ui.tooltipW = size.w;
  ui.tooltipH = size.h;
  ui.tooltipData = static_cast<const ItemEntry&>(drop);
  ui.tooltipKind = kTooltipItem;
  ui.tooltipX = drop.x - w.cameraX + 16 + ox;
  ui.tooltipY = drop.y - w.cameraY + oy;
}

}  // namespace gh
