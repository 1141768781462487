// The menu-entry rule shared by every menu screen: hover, hover sound, click,
// and the spent press that cannot click an entry it slides onto.
#pragma once

namespace gh {

struct Game;
class Platform;

struct MenuRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// The entry that goes back where a screen has a way back (a close mark, the
// base menu's Exit): Escape picks it.
constexpr int kMenuBackId = 99;

// The entries the hit test saw this frame, in the screens' order, each with
// the scene whose screen tested it: what the keys move between and what the
// state file lists.
struct MenuItem {
  int scene = 0;
  int id = 0;
  const char* label = "";
  MenuRect rect;
};
constexpr int kMenuCapacity = 32;
struct MenuList {
  MenuItem items[kMenuCapacity];
  int count = 0;
};

// Both edges included: an entry of width 75 covers 76 pixels.
bool PointOnMenuRect(int x, int y, const MenuRect& rect);

// When an entry's hover sound plays as the pointer comes onto it.
enum class HoverSoundRule {
  FromEmptySpace,  // only when no entry was under the pointer (curflag 0)
  OnEveryChange,   // whenever curflag is neither this entry nor `quietFlag`
};

struct MenuEntrySpec {
  MenuRect rect;
  int id = 0;            // stored in curflag while the pointer is on the entry
  int hoverSound = -1;   // -1: none
  HoverSoundRule hoverRule = HoverSoundRule::FromEmptySpace;
  int quietFlag = 0;     // OnEveryChange: a curflag value that keeps it silent
  int clickSound = -1;   // -1: the screen plays its own (or none)
  const char* label = "";  // its words, for the state file
};

// One screen frame of a menu. Begin it before the entries and end it after.
struct MenuFrame {
  bool hovered = false;
  int scene = 0;  // the screen's scene as the frame began
};

// A press already down while the pointer is over no entry is spent
// (leftUsed 1), so it cannot click an entry the pointer then moves onto.
void BeginMenuFrame(Game& game, MenuFrame& frame);

struct MenuEntryResult {
  bool on = false;       // the pointer is on the entry
  bool clicked = false;  // a fresh press on it: perform the action now
};

// Tests one entry, in the screen's order. On it: the hover sound by its rule,
// curflag = its id, and on a press with leftUsed 0 the click sound. The caller
// performs the action and sets the latches its screen names.
MenuEntryResult MenuEntry(Game& game, Platform& platform, MenuFrame& frame,
                          const MenuEntrySpec& entry);

// Clears curflag when no entry was under the pointer this frame.
void EndMenuFrame(Game& game, const MenuFrame& frame);

}  // namespace gh
