// Interface state that lives for the whole run: scene, windows, held item,
// floating texts.
#pragma once

#include <array>

#include "battle/world.h"

namespace gh {

enum SceneId : int {
  Title = 0,
  Battle = 2,
  Base = 10,
  MissionSelect = 11,
  Enhancement = 12,
  Briefing = 13,
  Options = 30,
  Paused = 90,
};

struct Interface {
  int scene = Title;
  int settingsDirty = 0;

  // Status window (statusActor -1 closed).
  int statusActor = -1;
  int statusX = 0, statusY = 0;
  int statusHover = -1;

  // Bag windows.
  std::array<int, 2> bagWindowX{}, bagWindowY{};
  int hoverWindow = -1;
  int hoverEntry = -1;
  int windowDragState = 0;

  // Held item and tooltips.
  int heldState = 0;  // 0 idle, 1 item held, 9/10 splitter, 101 discard dialog
  ItemEntry heldItem{};
  int heldSourceBag = 0;  // the bag the held item came from
  int tooltipKind = 0;
  ItemEntry tooltipData{};
  double tooltipX = 0, tooltipY = 0, tooltipW = 0, tooltipH = 0;

  // Failure screen.
  int eventSheetState = 0;  // 0 sheet 121 must be (re)loaded; 10 loaded
  int failureFrameCounter = 0;
  int previousMouseX = 0, previousMouseY = 0;

  FloatingTexts texts{};
};

}  // namespace gh
