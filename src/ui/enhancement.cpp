// The enhancement screen: banked magic stones buy permanent upgrades.
#include <limits>

#include "app/assets.h"
#include "app/game.h"
#include "app/sheet_ids.h"
#include "app/sounds/SoundUpgradeBought.h"
#include "app/sounds/SoundUpgradeHover.h"
#include "input/menu_entry.h"
#include "platform/platform.h"
#include "ui/screens.h"

namespace gh {

namespace {

constexpr int kQuietFlag = 88;  // set by the base menu as the screen opens
constexpr int kRows = 8;
constexpr int kNoLimit = std::numeric_limits<int>::max();

struct UpgradeRow {
  const char* label;  // followed by the level shown
  int factor;         // price factor
  int iconX, iconY;   // the skill's icon; -1 for the heroine's own row
  int shownPerLevel;  // the number drawn is level times this
  int limit;          // the highest level that can be reached
};
// The bolt's reload stops at 60 (180 frames). The second skill's reload
// (480 - level frames) stops at 479 so that it always takes at least one
// frame; the other rows only grow stronger and have no limit.
constexpr UpgradeRow kUpgradeRows[kRows] = {
    {"Damage+", 1, 0, 16, 1, kNoLimit},
    {"MaxEnergy+", 30, 0, 16, 1, kNoLimit},
    {"ReloadSpeed+", 1, 0, 16, 1, 60},
    {"Range+", 1, 0, 16, 1, kNoLimit},
    {"Pierce+", 2500, 0, 16, 1, kNoLimit},
    {"MaxEnergy+", 200, 16, 48, 1, kNoLimit},
    {"ReloadSpeed+", 1, 16, 48, 1, 479},
    {"MaxHP+", 1, -1, -1, 5, kNoLimit},
};

int RowY(int row) { return 45 + 18 * row; }

}  // namespace

std::int64_t UpgradePrice(int row, int level) {
  const std::int64_t f = kUpgradeRows[row].factor;
  const std::int64_t l = level;
  // From level 10 on each level also costs three stones per level held.
  return level < 10 ? f * (l + 1) : 3 * l + f * (l + 1);
}

bool UpgradeAtLimit(int row, int level) { return level >= kUpgradeRows[row].limit; }

MenuRect UpgradeRowRect(int row) { return {4, RowY(row), 160, 16}; }

void RunEnhancement(Game& game, Platform& platform) {
  InputState& in = game.input;
  SaveValues& save = game.save;
  const int uiSheet = game.assets.sheet[SheetUi];

  MenuFrame frame;
  BeginMenuFrame(game, frame);
  for (int r = 0; r < kRows; ++r) {
    const std::int64_t price = UpgradePrice(r, save.UpgradeLevels[r]);
    MenuEntrySpec spec;
    spec.rect = UpgradeRowRect(r);
    spec.id = r + 1;
    spec.hoverSound = SoundUpgradeHover;
    spec.hoverRule = HoverSoundRule::OnEveryChange;
    spec.quietFlag = kQuietFlag;
    spec.label = kUpgradeRows[r].label;
    if (!MenuEntry(game, platform, frame, spec).clicked) continue;
    // A row at its limit or beyond the purse only lights up. A level below 0
    // (from a hand-edited record) prices at nothing or less: it is not for sale.
    if (UpgradeAtLimit(r, save.UpgradeLevels[r]) || price < 1 || save.stones < price) continue;
    PlaySoundEffect(platform, game.assets, SoundUpgradeBought);
    in.leftUsed = 1;
    in.leftTaken = 1;
    save.UpgradeLevels[r] += 1;
    save.stones = SaturatedInt(save.stones - price);
    game.ui.settingsDirty = 1;
  }
  if (CloseMarkEntry(game, platform, frame)) {
    game.ui.scene = Base;
    if (game.ui.settingsDirty == 1) {
      game.app.saveRequested = 1;
      game.ui.settingsDirty = 0;
    }
  }
  EndMenuFrame(game, frame);

  DrawCloseMark(game, platform);
  platform.DrawImageRect(6, 14, 112, 0, 16, 16, uiSheet, 1, 0);
  platform.SetFontSize(12);
  if (save.stones < kStonesCap) {
    platform.DrawText(24, 16, kPaleGreen, "%d", save.stones);
  } else {
    platform.DrawText(24, 16, kPaleGreen, "%d MAX", save.stones);
  }

  for (int r = 0; r < kRows; ++r) {
    const UpgradeRow& row = kUpgradeRows[r];
    const int y = RowY(r);
    const int level = save.UpgradeLevels[r];
    const Color c = in.curflag == r + 1 ? kWhite : kPaleGreen;
    const long long shown = static_cast<long long>(level) * row.shownPerLevel;
    platform.SetFontSize(12);
    if (row.iconX >= 0) {
      platform.DrawImageRect(6, y, 16, 0, 16, 16, uiSheet, 1, 0);
      platform.DrawImageRect(6, y, 0, 0, 16, 16, uiSheet, 1, 0);
      platform.DrawImageRect(6, y, row.iconX, row.iconY, 16, 16, uiSheet, 1, 0);
      platform.DrawText(24, y + 2, c, "%s%lld", row.label, shown);
    } else {
      platform.DrawText(6, y + 2, c, "%s%lld", row.label, shown);
    }
    if (!UpgradeAtLimit(r, level)) {
      platform.DrawImageRect(154, y, 112, 0, 16, 16, uiSheet, 1, 0);
      platform.DrawText(166, y + 2, c, "-");
      platform.DrawText(174, y + 2, c, "%lld", static_cast<long long>(UpgradePrice(r, level)));
    } else {
      platform.DrawText(174, y + 2, c, "MAX");
    }
  }
}

}  // namespace gh
