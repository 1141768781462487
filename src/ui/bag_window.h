// The bag windows, the item on the pointer and the quantity splitter: their
// input steps (run by RunWindowInput in this order) and their drawing.
#pragma once

namespace gh {

struct Game;
class Platform;

// The splitter: right click cancels; the knob, minus and plus choose the
// amount; a press anywhere else takes it (or nothing at 0).
void RunSplitter(Game& game);
// A dragged window follows the pointer, held within -20..280 x -20..200.
void DragBagWindow(Game& game);
// Which window and entry lie under the pointer, the close box, the entry's
// tooltip. False when the step was skipped or closed a window: no drag may
// start then.
bool HoverBagWindows(Game& game);
// A press over a window starts dragging it.
void StartBagWindowDrag(Game& game);
// A press with the held icon over a window puts it there (onto a stack of
// the same kind under the pointer, else into the first empty entry).
void PlaceHeldItem(Game& game);
// A press on an entry takes it; with Left Shift, one of two, or the splitter.
void TakeBagItem(Game& game);
// A press on the map puts the held item on the ground beside the heroine.
void PutHeldItemOnGround(Game& game);

// Window 1, then window 0 on top.
void DrawBagWindows(Game& game, Platform& platform);
void DrawHeldItem(Game& game, Platform& platform);
void DrawSplitter(Game& game, Platform& platform);

}  // namespace gh
