#include "ui/overlays.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "app/game.h"
#include "input/bindings.h"
#include "platform/common/key_names.h"
#include "platform/platform.h"
#include "ui/screens.h"

namespace gh {

namespace {

struct ControlRow {
  const char* keys;  // printf-style, with the row's bound keys in `keyArgs`
  const char* pad;   // the same for the controller's buttons; "" when it has none
  const char* ja;
  const char* en;
  std::array<int, 4> keyArgs;  // KeyAction of each %s of `keys`, -1 past the last
  std::array<int, 2> padArgs;  // PadAction of each %s of `pad`
};
constexpr int kNone = -1;
constexpr ControlRow kControlRows[] = {
    {"%s %s %s %s", "L stick", "移動", "walk", {kBindUp, kBindLeft, kBindDown, kBindRight},
     {kNone, kNone}},
    {"Mouse", "R stick", "狙う", "aim", {kNone}, {kNone, kNone}},
    {"Left click", "RT / %s", "魔法弾・拾う", "fire, pick up", {kNone}, {kPadBindFire, kNone}},
    {"Right hold", "%s", "向きを保つ", "face the pointer", {kNone}, {kPadBindBack, kNone}},
    {"%s", "LT / %s", "スライド", "slide", {kBindSlide, kNone}, {kPadBindSlide, kNone}},
    {"%s", "%s", "鞄", "bag", {kBindBag, kNone}, {kPadBindBag, kNone}},
    {"%s", "%s", "ステータス", "status", {kBindStatus, kNone}, {kPadBindStatus, kNone}},
    {"%s+click", "%s + %s", "分ける", "split a stack", {kBindSplit, kNone},
     {kPadBindSplit, kPadBindSlide}},
    {"%s", "%s", "一時停止", "pause", {kBindPause, kNone}, {kPadBindPause, kNone}},
    {"F11 Alt+Enter", "", "全画面", "full screen", {kNone}, {kNone, kNone}},
    {"- / +   M", "", "音量・消音", "volume, mute", {kNone}, {kNone, kNone}},
    {"%s", "%s", "この表", "this card", {kBindControls, kNone}, {kPadBindBag, kNone}},
};

// A key as the card names it, short enough for its column: "Shift", "Esc",
// else its short name.
void CardKeyName(int code, char (&out)[16]) {
  if (code == Key::LShift) {
    std::snprintf(out, sizeof out, "Shift");
    return;
  }
  if (code == Key::Escape) {
    std::snprintf(out, sizeof out, "Esc");
    return;
  }
  ShortKeyName(code, out);
}

void CardButtonName(int button, char (&out)[16]) {
  std::snprintf(out, sizeof out, "%s", PadButtonLabel(button));
}

// Room for a row's words and four names of 15 bytes each.
constexpr std::size_t kBoundTextSize = 96;

// The row's text with the keys (or buttons) bound now in its places.
template <std::size_t L, std::size_t N, std::size_t M, typename Name>
void BoundText(char (&out)[L], const char* format, const std::array<int, N>& args,
               const std::array<int, M>& bindings, Name name) {
  char names[4][16] = {};
  for (std::size_t k = 0; k < N && k < 4; ++k)
    if (args[k] >= 0 && std::size_t(args[k]) < M) name(bindings[std::size_t(args[k])], names[k]);
  std::snprintf(out, sizeof out, format, names[0], names[1], names[2], names[3]);
}

const Color kCardText = Platform::MakeColor(200, 220, 200);
const Color kKeyGold = Platform::MakeColor(230, 200, 120);
const Color kHintGrey = Platform::MakeColor(120, 130, 120);

}  // namespace

void ShortKeyName(int code, char (&out)[16]) {
  const std::string_view name = KeyNameOfCode(code);
  for (const auto& [longer, shorter] : {std::pair<std::string_view, const char*>{"Left ", "L "},
                                        {"Right ", "R "}, {"Keypad ", "Kp "}}) {
    if (name.substr(0, longer.size()) == longer) {
      std::snprintf(out, sizeof out, "%s%.*s", shorter, int(name.size() - longer.size()),
                    name.data() + longer.size());
      return;
    }
  }
  std::snprintf(out, sizeof out, "%.*s", int(name.size()), name.data());
}

void OpenControlsCard(Game& game) {
  OverlayState& o = game.overlays;
  if (o.controlsCardOpen) return;
  o.controlsCardOpen = 1;
  o.cardPausedBattle = 0;
  if (BattleBeingPlayed(game)) {
    game.ui.scene = Paused;
    o.cardPausedBattle = 1;
  }
}

void CloseControlsCard(Game& game) {
  OverlayState& o = game.overlays;
  if (o.cardPausedBattle && BattlePaused(game)) game.ui.scene = Battle;
  o.controlsCardOpen = 0;
  o.cardPausedBattle = 0;
}

void DrawControlsHint(Game& game, Platform& platform) {
  if (game.overlays.controlsCardOpen) return;
  const int scene = game.ui.scene;
  int x = 0, y = 0;
  if (scene == Title) {
    x = 4, y = 228;
  } else if (scene == Paused) {
    x = 127, y = 24;
  } else if (scene == Base) {
    x = 8, y = 164;
  } else if (scene >= 10 && scene <= 20) {
    // In the rows below the tall panel, whose frame ends on row 229.
    x = 8, y = 230;
  } else {
    return;
  }
  platform.SetBlendMode(0, 0);
  char key[16], hint[40];
  CardKeyName(game.settings.keys[kBindControls], key);
  std::snprintf(hint, sizeof hint, "%s 操作 Controls", key);
  DrawLabel(platform, x, y, 10, kHintGrey, hint);
}

void DrawControlsCard(Game& game, Platform& platform, bool gamepadConnected) {
  if (!game.overlays.controlsCardOpen) return;
  platform.SetBlendMode(0, 0);
  platform.DrawBox(8, 6, 312, 234, kPanelGreen, 1);
  platform.DrawBox(8, 6, 312, 234, kFrameGreen, 0);
  DrawLabel(platform, 16, 10, 16, kPaleGreen, "操作");
  DrawLabel(platform, 52, 15, 10, kPaleGreen, "Controls");
  if (gamepadConnected) DrawLabel(platform, 96, 15, 10, kHintGrey, "Gamepad");
  // The pad's two hint lines need the room of one row more under the table.
  const int rowPitch = gamepadConnected ? 14 : 15;
  int y = 32;
  const Settings& s = game.settings;
  for (const ControlRow& row : kControlRows) {
    char keys[kBoundTextSize], pad[kBoundTextSize];
    BoundText(keys, row.keys, row.keyArgs, s.keys, CardKeyName);
    DrawLabel(platform, 16, y + 1, 11, kKeyGold, keys);
    if (gamepadConnected && row.pad[0] != '\0') {
      BoundText(pad, row.pad, row.padArgs, s.padButtons, CardButtonName);
      DrawLabel(platform, 96, y + 1, 10, kKeyGold, pad);
    }
    DrawLabel(platform, 136, y, 12, kCardText, row.ja);
    DrawLabel(platform, 212, y + 1, 10, kCardText, row.en);
    y += rowPitch;
  }
  // What closes it: the card's key, the pause key, and on a pad the pause
  // button and the one that clicks (which also clicks on the menus and windows).
  char keys[kBoundTextSize], pad[kBoundTextSize], closing[256], click[16];
  BoundText(keys, "%s / %s", std::array<int, 2>{kBindControls, kBindPause}, s.keys, CardKeyName);
  BoundText(pad, "%s / click / %s", std::array<int, 2>{kPadBindPause, kPadBindSlide}, s.padButtons,
            CardButtonName);
  if (gamepadConnected) {
    // The pad's pointer outside the fight, and how it closes the card.
    CardButtonName(s.padButtons[kPadBindSlide], click);
    std::snprintf(closing, sizeof closing, "メニュー Menus: d-pad, %s   窓 Windows: L stick, %s",
                  click, click);
    DrawLabel(platform, 16, y + 2, 10, kHintGrey, closing);
    std::snprintf(closing, sizeof closing, "%s / %s: 閉じる close", keys, pad);
    DrawLabel(platform, 16, y + 14, 10, kHintGrey, closing);
  } else {
    std::snprintf(closing, sizeof closing, "%s / click: 閉じる close", keys);
    DrawLabel(platform, 16, y + 6, 10, kHintGrey, closing);
  }
}

void DrawVolumeOverlay(Game& game, Platform& platform) {
  OverlayState& o = game.overlays;
  if (o.volumeTimer <= 0) return;
  o.volumeTimer -= 1;
  const Settings& s = game.settings;
  platform.SetBlendMode(1, 200);
  platform.DrawBox(214, 4, 316, 32, kPanelGreen, 1);
  platform.SetBlendMode(0, 0);
  platform.DrawBox(214, 4, 316, 32, kFrameGreen, 0);
  if (s.mute) {
    DrawLabel(platform, 220, 8, 12, kWhite, "消音");
    DrawLabel(platform, 248, 8, 12, kCardText, "Muted");
  } else {
    DrawLabel(platform, 220, 8, 12, kWhite, "音量");
    platform.SetFontSize(12);
    platform.DrawText(248, 8, kCardText, "Volume %d%%", s.volume);
  }
  // Ten steps of ten, dimmed while muted.
  for (int i = 0; i < 10; ++i) {
    // A step lights once the volume passes its lower edge: 35 lights four, 30 lights three and 0
    // none.
    const bool lit = s.volume > i * 10;
    const Color c = !lit ? kPanelGreen : s.mute ? kHintGrey : kMenuGreen;
    platform.DrawBox(220 + i * 9, 24, 227 + i * 9, 28, c, 1);
    platform.DrawBox(220 + i * 9, 24, 227 + i * 9, 28, kFrameGreen, 0);
  }
}

}  // namespace gh
