#include "ui/windows.h"

#include "app/game.h"
#include "ui/bag_window.h"
#include "ui/status_window.h"

namespace gh {

bool FreshLeftPress(const InputState& in) {
  return in.leftDown == 1 && in.leftUsed == 0 && in.leftTaken == 0;
}

void RunWindowInput(Game& game, Platform& platform) {
  // The dialog is modal: it answers or swallows every press first.
  RunDiscardDialog(game);
  RunSplitter(game);
  DragBagWindow(game);
  DragStatusWindow(game);
  if (HoverBagWindows(game)) StartBagWindowDrag(game);
  PlaceHeldItem(game);
  TakeBagItem(game);
  RunStatusWindow(game, platform);
  PutHeldItemOnGround(game);
  StartStatusWindowDrag(game);
}

}  // namespace gh
