// The status window (the heroine's name, hit points and mana, her equipment,
// and the skill bar's ten slots to rearrange, link and throw away) and the
// skill-discard dialog: their input steps and their drawing.
#pragma once

#include <array>
#include <cstddef>

#include "input/menu_entry.h"

namespace gh {

struct Game;
struct Interface;
class Platform;

// A window dragged last frame follows the pointer, held within -20..280 x
// -20..200.
void DragStatusWindow(Game& game);
// Hover, tabs, the slots of the open tab, the bin, the close box, and the
// ways a picked slot is let go.
void RunStatusWindow(Game& game, Platform& platform);
// A press on the window's free parchment starts dragging it.
void StartStatusWindowDrag(Game& game);
// Yes clears the picked slot, no keeps it; any other press is swallowed.
void RunDiscardDialog(Game& game);

// Where skill-bar slot k sits in the multi-slot tab, and tab button `tab`
// (0 status, 1 multi-slot), on the screen.
MenuRect SkillSlotCell(const Interface& ui, int k);
MenuRect TabButton(const Interface& ui, int tab);

void DrawStatusWindow(Game& game, Platform& platform);
void DrawDiscardDialog(Game& game, Platform& platform);

// Hit points (and mana) as the window shows them: hundredths divided down,
// large values marked K or M; empty for a pair of marks it cannot show.
using NumberText = std::array<char, 32>;
NumberText NumberPairText(int current, int maximum);

// The text of a status-window tooltip (kinds 10 to 13) into `out`.
void StatusTooltipText(const Interface& ui, char* out, std::size_t size);

}  // namespace gh
