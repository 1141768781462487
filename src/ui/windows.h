// The battle windows' share of input sampling: the quantity splitter, the bag
// windows, the status window and the skill-discard dialog take a press, in a
// fixed order, before the battle commands see it.
#pragma once

namespace gh {

struct Game;
struct InputState;
class Platform;

// A left press that nothing has used yet.
bool FreshLeftPress(const InputState& in);

// Every window step of the frame, in order. Battle only: the windows belong
// to the battle, and a window or held item left over from one must not catch
// clicks meant for the menus.
void RunWindowInput(Game& game, Platform& platform);

}  // namespace gh
