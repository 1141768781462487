/*
 * Tests menu entries against the pointer, one screen frame at a time: BeginMenuFrame, a MenuEntry
 * call for each entry, then EndMenuFrame. The id of the last entry hit stays in curflag for the
 * next frame, where it decides the hover sounds and whether a press began over empty space.
 */
#include "input/menu_entry.h"

#include "app/game.h"
#include "platform/platform.h"

namespace gh {

bool PointOnMenuRect(int x, int y, const MenuRect& r) {
  return r.left <= x && x <= r.left + r.width && r.top <= y && y <= r.top + r.height;
}

void BeginMenuFrame(Game& game, MenuFrame& frame) {
  frame.hovered = false;
  frame.scene = game.ui.scene;
  if (game.input.curflag == 0 && game.input.leftDown == 1) game.input.leftUsed = 1;
}

MenuEntryResult MenuEntry(Game& game, Platform& platform, MenuFrame& frame,
                          const MenuEntrySpec& entry) {
  MenuEntryResult result;
  InputState& in = game.input;
  // An entry past the capacity is left off the list but still hovers and clicks.
  if (in.menu.count < kMenuCapacity)
    in.menu.items[in.menu.count++] = {frame.scene, entry.id, entry.label, entry.rect};
  if (!PointOnMenuRect(game.world.mouseX, game.world.mouseY, entry.rect)) return result;
  result.on = true;

  bool sound = false;
  switch (entry.hoverRule) {
    case HoverSoundRule::FromEmptySpace:
      sound = in.curflag == 0;
      break;
    case HoverSoundRule::OnEveryChange:
      sound = in.curflag != entry.id && in.curflag != entry.quietFlag;
      break;
  }
  if (sound && entry.hoverSound >= 0) PlaySoundEffect(platform, game.assets, entry.hoverSound);

  frame.hovered = true;
  // Written only after the sound rule has read the previous value.
  in.curflag = entry.id;
  if (in.leftDown == 1 && in.leftUsed == 0) {
    if (entry.clickSound >= 0) PlaySoundEffect(platform, game.assets, entry.clickSound);
    result.clicked = true;
  }
  return result;
}

void EndMenuFrame(Game& game, const MenuFrame& frame) {
  if (!frame.hovered) game.input.curflag = 0;
}

}  // namespace gh
