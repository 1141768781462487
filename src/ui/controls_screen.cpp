// The controls screen: each action of play with its key and its controller
// button. A click (or Return) on a row waits for the new key or button; one
// bound elsewhere swaps with it, Escape leaves it as it was.
#include "app/assets.h"
#include "app/game.h"
#include "app/sounds/SoundClose.h"
#include "app/sounds/SoundConfirm.h"
#include "app/sounds/SoundMenuHover.h"
#include "app/sounds/SoundSmallHover.h"
#include "input/bindings.h"
#include "input/menu_entry.h"
#include "platform/common/key_names.h"
#include "platform/platform.h"
#include "ui/screens.h"

namespace gh {

namespace {

constexpr int kControlsCloseId = kMenuBackId;
constexpr int kResetId = 30;
// Ids are one above row numbers. With ten key rows these take 1 to 10 and the seven pad rows 11 to
// 17, clear of the reset's 30. More rows must stay below that.
constexpr int kFirstPadRowId = 1 + kKeyActions;

// Each row says its action in both languages, as every label does.
constexpr const char* kKeyRows[kKeyActions] = {
    "上 Up", "左 Left", "下 Down", "右 Right", "スライド Slide", "鞄 Bag", "ステータス Status",
    "分ける Split", "一時停止 Pause", "操作表 Card",
};
// Both label tables are indexed by action, like settings.keys and settings.padButtons. An entry
// moved here would name the wrong binding.
constexpr const char* kPadRows[kPadActions] = {
    "魔法弾 Fire", "スライド Slide", "右ボタン Right btn", "鞄 Bag", "ステータス Status",
    "分ける Split", "一時停止 Pause",
};

// Rows are 14 high, so 3 pixels lie between them. The tenth key row starts at 36 + 17 * 9 = 189
// and ends at 203, just above the hint at 204.
constexpr int kRowPitch = 17, kRowsTop = 36;
MenuRect KeyRowRect(int i) { return {10, kRowsTop + kRowPitch * i, 146, 14}; }
MenuRect PadRowRect(int i) { return {164, kRowsTop + kRowPitch * i, 146, 14}; }
// Row 8 of the pad column: the seven pad rows fill 0 to 6, and row 7 stays empty as a gap.
MenuRect ResetRect() { return {164, kRowsTop + kRowPitch * 8, 146, 14}; }
MenuRect ControlsCloseRect() { return {284, 6, 28, 28}; }

const Color kValueGold = Platform::MakeColor(230, 200, 120);
const Color kControlsHint = Platform::MakeColor(120, 130, 120);

// The binding is the player's: in force now and kept in the file.
void KeepBindings(Game& game) {
  // Just these two fields are copied, so whatever else differs between settings and settingsToKeep
  // stays as it is. The write itself is requested here, not done.
  game.settingsToKeep.keys = game.settings.keys;
  game.settingsToKeep.padButtons = game.settings.padButtons;
  game.settingsWriteRequested = 1;
}

// Keys are looked up in NamedKeys, so a key without a row there does not count as down.
bool AnyKeyOrButtonDown(InputSource& raw) {
  for (const KeyNameRow& k : NamedKeys())
    if (raw.IsKeyDown(k.dik) == 1) return true;
  return raw.MouseButtons() != 0 || raw.Pad().buttons != 0;
}

// While a row waits: once everything has been let go, the next key (or, on a
// controller row, button) pressed is its new one; Escape cancels.
void WaitForBinding(Game& game, Platform& platform) {
  Interface& ui = game.ui;
  InputSource& raw = platform.BackendInput();
  // The click or Return that chose the row is still down at first. Without this wait, Return would
  // be bound at once. The call that finds everything released just arms the row; reading starts
  // with the next one.
  if (ui.bindingArmed == 0) {
    ui.bindingArmed = AnyKeyOrButtonDown(raw) ? 0 : 1;
    return;
  }
  const int row = ui.bindingRow;
  // Tested before the scan of the keys, so Escape ends the wait with no binding changed and no
  // write requested.
  if (raw.IsKeyDown(Key::Escape) == 1) {
    ui.bindingRow = -1;
    PlaySoundEffect(platform, game.assets, SoundClose);
    return;
  }
  // Rows below kKeyActions are keys and the rest are buttons. If several are down together, the
  // first in table or button order wins, and the break keeps it to one swap a call.
  if (row < kKeyActions) {
    for (const KeyNameRow& k : NamedKeys()) {
      if (raw.IsKeyDown(k.dik) != 1) continue;
      BindSwapping(game.settings.keys, std::size_t(row), k.dik);
      break;
    }
  } else {
    const PadState pad = raw.Pad();
    for (int b = 0; b < kPadButtons; ++b) {
      if (!pad.Held(b)) continue;
      BindSwapping(game.settings.padButtons, std::size_t(row - kKeyActions), b);
      break;
    }
  }
  // A mouse press is no binding: with just a mouse button down, the row goes on waiting.
  if (AnyKeyOrButtonDown(raw) && raw.MouseButtons() == 0) {
    ui.bindingRow = -1;
    KeepBindings(game);
    PlaySoundEffect(platform, game.assets, SoundConfirm);
  }
}

void DrawRow(Platform& platform, const MenuRect& r, const char* label, const char* value, bool on,
             bool waiting) {
  DrawLabel(platform, r.left + 2, r.top + 2, 10, on ? kWhite : Rgb3(150, 150, 150), label);
  // Its two words need a little more room than a key's name.
  if (waiting) {
    DrawLabel(platform, r.left + 96, r.top + 2, 10, kWhite, "押す press");
    return;
  }
  DrawLabel(platform, r.left + 98, r.top + 2, 10, kValueGold, value);
}

}  // namespace

// The labels follow the button numbers that WaitForBinding stores from Held(b). A number outside
// the table gives "?" instead of reading past its end.
const char* PadButtonLabel(int button) {
  static constexpr const char* kLabels[kPadButtons] = {
      "A", "B", "X", "Y", "Back", "Guide", "Start", "LS", "RS", "LB", "RB",
      "D-up", "D-down", "D-left", "D-right"};
  return button >= 0 && button < kPadButtons ? kLabels[button] : "?";
}

void RunControlsScreen(Game& game, Platform& platform) {
  if (game.ui.scene != ControlsScene) return;
  Interface& ui = game.ui;
  InputState& in = game.input;

  platform.DrawBox(0, 0, kScreenWidth, kScreenHeight, kBackdrop, 1);
  platform.DrawBox(6, 6, 314, 234, kPanelGreen, 1);
  platform.DrawBox(6, 6, 314, 234, kFrameGreen, 0);

  // Taken before WaitForBinding, which may end the wait. The entries then stay away for the rest
  // of this call, so a Return just bound cannot also click a row.
  const bool waiting = ui.bindingRow >= 0;
  if (waiting) WaitForBinding(game, platform);

  MenuFrame frame;
  BeginMenuFrame(game, frame);
  int clicked = 0;
  const auto entry = [&](const MenuRect& rect, int id, const char* label) {
    MenuEntrySpec spec;
    spec.rect = rect;
    spec.id = id;
    spec.hoverSound = id == kControlsCloseId ? SoundSmallHover : SoundMenuHover;
    spec.hoverRule = HoverSoundRule::OnEveryChange;
    spec.clickSound = id == kControlsCloseId ? SoundClose : SoundConfirm;
    spec.label = label;
    if (MenuEntry(game, platform, frame, spec).clicked) clicked = id;
  };
  // While a row waits its entries are not there: a press is the new binding.
  if (!waiting) {
    for (int i = 0; i < kKeyActions; ++i) entry(KeyRowRect(i), 1 + i, kKeyRows[i]);
    for (int i = 0; i < kPadActions; ++i)
      entry(PadRowRect(i), kFirstPadRowId + i, kPadRows[i]);
    entry(ResetRect(), kResetId, "初期設定 Reset to defaults");
    entry(ControlsCloseRect(), kControlsCloseId, "×");
  }
  EndMenuFrame(game, frame);

  // Acted on after all entries have run and the menu frame is closed, so a new scene or waiting
  // row cannot disturb the loops above.
  if (clicked != 0) {
    in.leftUsed = 1;
    in.leftTaken = 1;
    if (clicked == kControlsCloseId) {
      ui.scene = SettingsScene;
    } else if (clicked == kResetId) {
      game.settings.keys = kDefaultKeys;
      game.settings.padButtons = kDefaultPadButtons;
      KeepBindings(game);
    } else {
      // From id back to row number: id 1 is row 0, and the first pad id, 11, is row 10, from which
      // WaitForBinding subtracts kKeyActions to get button action 0.
      ui.bindingRow = clicked - 1;
      ui.bindingArmed = 0;
    }
  }

  DrawLabel(platform, 12, 9, 16, kMenuGreen, "操作");
  DrawLabel(platform, 48, 13, 12, kMenuGreen, "Controls");
  DrawLabel(platform, 12, 26, 10, kControlsHint, "キーボード Keyboard");
  DrawLabel(platform, 166, 26, 10, kControlsHint, "パッド Gamepad");
  const MenuRect x = ControlsCloseRect();
  DrawLabel(platform, x.left - 10, x.top - 10, 50,
            in.curflag == kControlsCloseId ? kWhite : kMenuGreen, "×");
  // The names are read after the wait and the clicks were handled, so a new binding or a reset
  // shows in the same call.
  for (int i = 0; i < kKeyActions; ++i) {
    char key[16];
    ShortKeyName(game.settings.keys[std::size_t(i)], key);
    DrawRow(platform, KeyRowRect(i), kKeyRows[i], key, in.curflag == 1 + i, ui.bindingRow == i);
  }
  for (int i = 0; i < kPadActions; ++i) {
    // Two numberings meet here: curflag holds an entry id, while bindingRow holds a row number,
    // which is one less.
    DrawRow(platform, PadRowRect(i), kPadRows[i],
            PadButtonLabel(game.settings.padButtons[std::size_t(i)]),
            in.curflag == kFirstPadRowId + i, ui.bindingRow == kKeyActions + i);
  }
  const MenuRect reset = ResetRect();
  const Color resetColor = in.curflag == kResetId ? kWhite : Rgb3(150, 150, 150);
  DrawLabel(platform, reset.left + 2, reset.top + 1, 12, resetColor, "初期設定");
  DrawLabel(platform, reset.left + 54, reset.top + 2, 10, resetColor, "Reset to defaults");
  DrawLabel(platform, 12, 204, 10, kControlsHint,
            waiting ? "新しいキーかボタンを押す（Esc：そのまま）" : "行を選んで新しいキーかボタンを押す");
  DrawLabel(platform, 12, 216, 10, kControlsHint,
            waiting ? "Press the new key or button (Esc: as it was)"
                    : "Click a row, then press its new key or button");
}

}  // namespace gh
