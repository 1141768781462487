// The title screen and the options screen.
#include "app/assets.h"
#include "app/game.h"
#include "app/sheet_ids.h"
#include "app/sounds/SoundConfirm.h"
#include "app/sounds/SoundMenuHover.h"
#include "app/sounds/SoundTitleClick.h"
#include "app/sounds/SoundTitleHover.h"
#include "input/menu_entry.h"
#include "platform/platform.h"
#include "ui/screens.h"

namespace gh {

namespace {


enum TitleId { kStart = 1, kOption = 3, kExit = 4 };

// The picture shows the words dimly; the bright word is laid over it while
// the pointer rests on the entry.
struct TitleEntry {
  MenuRect rect;
  int id;
  const char* label;
  int srcX, srcY, srcW;  // bright word on the title sheet, 10 px high
  int x, y;              // where it goes on the screen
};
// The area that reacts and the place of the bright word are set separately and need not coincide:
// START reacts from x 116 but its word is drawn from x 132. START has to stay first, because
// TitleStartRect hands out entry 0.
constexpr TitleEntry kTitleEntries[] = {
    {{116, 134, 75, 10}, kStart, "START", 320, 0, 76, 132, 133},
    {{123, 168, 58, 10}, kOption, "OPTION", 320, 20, 58, 126, 167},
    {{135, 198, 40, 10}, kExit, "EXIT", 320, 30, 40, 137, 197},
};

struct ModeRow {
  MenuRect rect;
  int labelY;
  const char* label;
};
// The row index is the value stored in the save's OptionSlots[0], so reordering the rows would
// change what existing saves mean. A row's entry id is its index plus one.
constexpr ModeRow kModeRows[] = {
    {{45, 75, 106, 16}, 77, "Fullscreen"},
    {{45, 101, 106, 16}, 101, "x2(Window)"},
    {{45, 127, 106, 16}, 127, "x1(Window)"},
};
constexpr int kOptionsCloseId = kMenuBackId;
// Our way to the settings screen, in the panel's empty right-hand side.
constexpr int kOptionsSettingsId = 5;
// Lies level with the last mode row but starts at x 176, clear of that row's right edge at 151.
constexpr MenuRect kOptionsSettingsRect = {176, 127, 96, 16};

}  // namespace

MenuRect TitleStartRect() { return kTitleEntries[0].rect; }

// Draws the dim picture, then lets each entry test the pointer and lay its bright word on top. A
// click only sets the next scene or the quit request; the loop and EndMenuFrame still finish, so
// every frame that is begun is also ended.
void RunTitleScreen(Game& game, Platform& platform) {
  if (game.ui.scene != Title) return;
  InputState& in = game.input;
  const int sheet = game.assets.sheet[SheetTitle];
  platform.DrawImageRect(0, 0, 0, 0, kScreenWidth, kScreenHeight, sheet, 1, 0);

  MenuFrame frame;
  BeginMenuFrame(game, frame);
  for (const TitleEntry& e : kTitleEntries) {
    MenuEntrySpec spec;
    spec.rect = e.rect;
    spec.id = e.id;
    spec.hoverSound = SoundTitleHover;
    spec.clickSound = e.id == kExit ? -1 : SoundTitleClick;  // leaving is silent
    spec.label = e.label;
    const MenuEntryResult r = MenuEntry(game, platform, frame, spec);
    // Leaves an entry the pointer is not on in its dim state and skips its click handling.
    if (!r.on) continue;
    platform.DrawImageRect(e.x, e.y, e.srcX, e.srcY, e.srcW, 10, sheet, 1, 0);
    if (!r.clicked) continue;
    switch (e.id) {
      case kStart:
        game.ui.scene = Base;
        in.leftTaken = 1;
        break;
      case kOption:
        game.ui.scene = Options;
        in.leftTaken = 1;
        break;
      case kExit:
        game.app.quitRequested = 1;
        break;
    }
  }
  EndMenuFrame(game, frame);
}

void RunOptionsScreen(Game& game, Platform& platform) {
  if (game.ui.scene != Options) return;
  InputState& in = game.input;
  // A reference into the save data, so choosing a row changes the stored mode at once. Only the
  // request to write it out waits until the screen is closed.
  int& mode = game.save.OptionSlots[0];

  platform.DrawBox(0, 0, kScreenWidth, kScreenHeight, kBackdrop, 1);
  platform.DrawBox(40, 40, 280, 180, kPanelGreen, 1);
  platform.DrawBox(40, 40, 280, 180, kFrameGreen, 0);

  MenuFrame frame;
  BeginMenuFrame(game, frame);
  for (int i = 0; i < 3; ++i) {
    MenuEntrySpec spec;
    spec.rect = kModeRows[i].rect;
    spec.id = i + 1;
    // No hover sound for the mode already chosen.
    spec.hoverSound = mode == i ? -1 : SoundMenuHover;
    spec.label = kModeRows[i].label;
    if (MenuEntry(game, platform, frame, spec).clicked) {
      // Choosing the same mode again still counts as a change to save.
      mode = i;
      in.leftTaken = 1;
      in.leftUsed = 1;
      game.ui.settingsDirty = 1;
    }
  }
  MenuEntrySpec settings;
  settings.rect = kOptionsSettingsRect;
  settings.id = kOptionsSettingsId;
  settings.hoverSound = SoundMenuHover;
  settings.clickSound = SoundConfirm;
  settings.label = "設定 Settings";
  if (MenuEntry(game, platform, frame, settings).clicked) {
    in.leftTaken = 1;
    in.leftUsed = 1;
    // OpenSettings is told Options, the scene this screen belongs to. settingsDirty is not touched
    // on this way out.
    OpenSettings(game, Options);
  }
  // The area that reacts is 28 pixels square, while the mark drawn for it further down is a 50
  // pixel glyph starting 10 pixels further left and higher.
  if (CloseMarkEntry(game, platform, frame, {246, 40, 28, 28})) {
    game.ui.scene = Title;
    // However many modes were clicked, leaving asks for one save, and clearing the flag keeps a
    // later visit without changes from asking again.
    if (game.ui.settingsDirty == 1) {
      game.app.saveRequested = 1;
      game.ui.settingsDirty = 0;
    }
  }
  EndMenuFrame(game, frame);

  // The labels come after the entries have run, so a mode clicked in this frame already shows as
  // chosen.
  DrawLabel(platform, 45, 45, 16, kMenuGreen, "画面サイズ");
  DrawLabel(platform, 141, 49, 12, kMenuGreen, "ScreeenSize");
  DrawLabel(platform, 236, 30, 50, in.curflag == kOptionsCloseId ? kWhite : kMenuGreen, "×");
  for (int i = 0; i < 3; ++i) {
    // Later assignments win: the chosen mode is green even under the pointer, another row is white
    // under it, and the rest are grey.
    Color c = Rgb3(125, 125, 125);
    if (in.curflag == i + 1) c = kWhite;
    if (mode == i) c = Rgb3(80, 255, 80);
    DrawLabel(platform, 45, kModeRows[i].labelY, 16, c, kModeRows[i].label);
  }
  DrawLabel(platform, 45, 161, 12, kMenuGreen, "(Need to restart the app)");
  const Color settingsColor = in.curflag == kOptionsSettingsId ? kWhite : Rgb3(125, 125, 125);
  DrawLabel(platform, kOptionsSettingsRect.left, kOptionsSettingsRect.top, 16, settingsColor, "設定");
  DrawLabel(platform, kOptionsSettingsRect.left + 36, kOptionsSettingsRect.top + 4, 12, settingsColor,
            "Settings");
}

}  // namespace gh
