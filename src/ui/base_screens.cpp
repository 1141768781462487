// The base screens: their common frame and portrait, the base menu, and the
// close mark shared by the mission list, the briefing and the enhancements.
#include "app/assets.h"
#include "app/game.h"
#include "app/sheet_ids.h"
#include "app/sounds/SoundClose.h"
#include "app/sounds/SoundConfirm.h"
#include "app/sounds/SoundMenuHover.h"
#include "app/sounds/SoundSmallHover.h"
#include "input/menu_entry.h"
#include "platform/platform.h"
#include "ui/screens.h"

namespace gh {

namespace {

// The same id as the base menu's Exit entry. DrawCloseMark compares curflag with it to light the
// mark.
constexpr int kCloseId = kMenuBackId;
// Opening the enhancements with this in curflag keeps the row under the
// pointer quiet until the pointer moves on.
constexpr int kEnhancementQuietFlag = 88;

enum BaseId { kMissionSelectId = 1, kEnhancementId = 2, kExitId = kMenuBackId };

// rect is both the area handed to MenuEntry and the place of the Japanese text, which is drawn at
// its left and top. The English text has its own position, so moving an entry means changing both.
struct BaseEntry {
  MenuRect rect;
  int id;
  const char* ja;
  int enX, enY;
  const char* en;
  const char* label;  // both, for the state file
};
// The order matters: BaseMissionSelectRect and BaseEnhancementRect take entries 0 and 1 by index.
constexpr BaseEntry kBaseEntries[] = {
    {{10, 20, 186, 16}, kMissionSelectId, "任務選択", 88, 26, "Mission select",
     "任務選択 Mission select"},
    {{10, 50, 101, 16}, kEnhancementId, "強化", 50, 56, "Enchance", "強化 Enchance"},
    {{10, 132, 70, 16}, kExitId, "終了", 48, 138, "Exit", "終了 Exit"},
};

// Said under the menu and its controls hint while the last save did not
// reach the disk.
constexpr const char* kSaveFailedJa = "保存失敗";
constexpr const char* kSaveFailedEn = "Save failed";
const Color kWarningRed = Platform::MakeColor(235, 110, 90);

void DrawSaveFailed(Game& game, Platform& platform) {
  if (game.app.saveFailed == 0) return;
  DrawLabel(platform, 10, 186, 16, kWarningRed, kSaveFailedJa);
  DrawLabel(platform, 78, 192, 10, kWarningRed, kSaveFailedEn);
}

// The bank, in the menu's empty middle: what the enhancements can spend.
void DrawBankedStones(Game& game, Platform& platform) {
  DrawLabel(platform, 10, 100, 16, kPaleGreen, "所持魔石");
  DrawLabel(platform, 78, 105, 12, kPaleGreen, "Stones");
  platform.DrawImageRect(122, 104, 112, 0, 16, 16, game.assets.sheet[SheetUi], 1, 0);
  platform.SetFontSize(16);
  platform.DrawText(140, 102, kPaleGreen, "%d", game.save.stones);
}

// Input runs first and drawing second, so the highlight follows the curflag that this call's
// entries left behind.
void RunBaseMenu(Game& game, Platform& platform) {
  InputState& in = game.input;
  MenuFrame frame;
  BeginMenuFrame(game, frame);
  for (const BaseEntry& e : kBaseEntries) {
    MenuEntrySpec spec;
    spec.rect = e.rect;
    spec.id = e.id;
    spec.hoverSound = SoundMenuHover;
    spec.clickSound = e.id == kExitId ? SoundClose : SoundConfirm;
    spec.label = e.label;
    // There is no early exit after a click: the remaining entries still go through MenuEntry and
    // the frame is still closed by EndMenuFrame.
    if (!MenuEntry(game, platform, frame, spec).clicked) continue;
    in.leftTaken = 1;
    in.leftUsed = 1;
    switch (e.id) {
      case kMissionSelectId:
        game.ui.scene = MissionSelect;
        break;
      case kEnhancementId:
        game.ui.scene = Enhancement;
        in.curflag = kEnhancementQuietFlag;
        break;
      case kExitId:
        game.ui.scene = Title;
        break;
    }
  }
  EndMenuFrame(game, frame);

  for (const BaseEntry& e : kBaseEntries) {
    const Color c = in.curflag == e.id ? kWhite : kMenuGreen;
    DrawLabel(platform, e.rect.left, e.rect.top, 16, c, e.ja);
    DrawLabel(platform, e.enX, e.enY, 10, c, e.en);
  }
  DrawBankedStones(game, platform);
  DrawSaveFailed(game, platform);
}

}  // namespace

MenuRect BaseMissionSelectRect() { return kBaseEntries[0].rect; }
MenuRect BaseEnhancementRect() { return kBaseEntries[1].rect; }
MenuRect CloseMarkRect() { return {180, 14, 28, 28}; }

// Reports the click and marks it as taken, but leaves the scene alone; changing it is up to the
// caller. The frame must already be begun with BeginMenuFrame. It draws nothing: DrawCloseMark
// does that at a fixed place, whatever rect is passed here.
bool CloseMarkEntry(Game& game, Platform& platform, MenuFrame& frame, const MenuRect& rect) {
  MenuEntrySpec spec;
  spec.rect = rect;
  spec.id = kCloseId;
  spec.hoverSound = SoundSmallHover;
  spec.clickSound = SoundClose;
  spec.label = "×";
  if (!MenuEntry(game, platform, frame, spec).clicked) return false;
  game.input.leftTaken = 1;
  game.input.leftUsed = 1;
  return true;
}

void DrawCloseMark(Game& game, Platform& platform) {
  DrawLabel(platform, 168, 0, 50, game.input.curflag == kCloseId ? kWhite : kMenuGreen, "×");
}

void RunBaseScreens(Game& game, Platform& platform) {
  // Read once. A click may change game.ui.scene during this call, yet the panel, the screen and
  // the portrait all still belong to the scene the call began with; the new one starts at the next
  // call.
  const int scene = game.ui.scene;
  if (scene < 10 || scene > 20) return;

  platform.DrawBox(0, 0, kScreenWidth, kScreenHeight, kBackdrop, 1);
  if (scene == Base || scene == MissionSelect || scene == Enhancement || scene == Briefing) {
    // The base menu's last entry ends at 132 + 16 = 148, so its panel can stop at 160. The
    // failed-save lines, at 186 and below, stand under it.
    const int bottom = scene == Base ? 160 : 230;
    platform.DrawBox(4, 10, 210, bottom, kPanelGreen, 1);
    platform.DrawBox(4, 10, 210, bottom, kFrameGreen, 0);
  }

  switch (scene) {
    case Base: RunBaseMenu(game, platform); break;
    case MissionSelect: RunMissionSelect(game, platform); break;
    case Enhancement: RunEnhancement(game, platform); break;
    case Briefing: RunBriefing(game, platform); break;
    default: break;
  }

  // Drawn last, so it lies over whatever a screen has drawn from x = 210 rightwards.
  platform.DrawImageRect(210, 0, 0, 0, 110, kScreenHeight, game.assets.sheet[SheetPortrait], 1, 0);
}

}  // namespace gh
