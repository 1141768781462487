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
  // The player's settings (the struct of values is `Settings`, hence the name).
  SettingsScene = 31,
  ControlsScene = 32,  // the keys and buttons, from the settings screen
  Paused = 90,
};

// What the pointer is busy with (heldState).
enum HeldState : int {
  kHeldNothing = 0,
  kHeldItem = 1,        // an item rides on the pointer
  kSplitterOpen = 9,    // the quantity splitter is open
  kSplitterDrag = 10,   // its knob is being dragged
  kSlotPicked = 100,    // a skill-bar slot is picked in the status window
  kDiscardDialog = 101, // the skill-discard dialog is open
};

// Window drag state (windowDragState).
constexpr int kNoWindowUnderPointer = 0;
constexpr int kPointerOverWindow = 1;
constexpr int kWindowDragged = 2;

// statusHover: -1 off the window, 0 over it, or one of these.
constexpr int kStatusOverFirstTab = 1;
constexpr int kStatusOverSecondTab = 2;
constexpr int kStatusOverBin = 50;
constexpr int kStatusDragged = 22;

// Tooltip kinds.
constexpr int kTooltipNone = 0;
constexpr int kTooltipItem = 1;
constexpr int kTooltipEquipment = 10;
constexpr int kTooltipTab = 11;
constexpr int kTooltipStat = 12;
constexpr int kTooltipEmptySlot = 13;

struct Interface {
  int scene = Title;
  int settingsDirty = 0;
  int settingsFrom = Options;  // the scene the settings screen goes back to
  int settingsStepLatch = 0;   // Left or Right held: it stepped the row once
  int bindingRow = -1;         // the controls screen waits for this row's new key or button
  int bindingArmed = 0;        // 1 once every key and button has been let go since
  int pauseQuestion = 0;       // the pause menu asks before a retreat (3) or quitting (4)
  int pauseMenuUp = 0;         // 1 from a pause until the battle resumes or is left
  int curflagBeforePause = 0;  // the battle gets its curflag back as it resumes

  // Status window (statusActor -1 closed).
  int statusActor = -1;
  int statusTab = 0;  // 0 status and equipment, 1 multi-slot
  double statusX = 0, statusY = 0;
  double statusGrabX = 0, statusGrabY = 0;
  int statusHover = -1;
  int pickedSlot = 0;

  // Bag windows, k = 0 (the heroine's) and 1.
  std::array<double, 2> bagWindowX{}, bagWindowY{};
  std::array<double, 2> windowGrabX{}, windowGrabY{};
  int windowDragState = kNoWindowUnderPointer;
  int dragWindow = -1;
  int hoverWindow = -1;
  int hoverEntry = -1;

  // Held item and the quantity splitter.
  int heldState = kHeldNothing;
  ItemEntry heldItem{};
  int heldSourceBag = 0;  // the bag the held item came from
  // The held icon's place relative to the pointer; the splitter's screen
  // position while it is open.
  double heldOffsetX = 0, heldOffsetY = 0;
  int splitAmount = 0;
  double sliderPos = 0;  // 0..32
  int splitBag = 0, splitEntry = 0;
  int splitHover = 0;  // 0 none, 1 minus, 2 plus, 100 track, 10 knob
  int sliderGrabX = 0;
  double sliderGrabPos = 0;

  // The tooltip of this frame (kind 0 none).
  int tooltipKind = kTooltipNone;
  ItemEntry tooltipData{};
  double tooltipX = 0, tooltipY = 0, tooltipW = 0, tooltipH = 0;

  // Failure screen.
  int eventSheetState = 0;  // 0 sheet 121 must be (re)loaded; 10 loaded
  int failureFrameCounter = 0;
  int previousMouseX = 0, previousMouseY = 0;

  // Edge pointers: the crystal's hit points and strikes last seen, and the
  // frames its pointer still flashes since it was last struck.
  int crystalHpSeen = 0;
  int crystalStrikesSeen = 0;
  int crystalStruckFrames = 0;

  FloatingTexts texts{};
};

}  // namespace gh
