// The settings screen: the player's volumes, the controller's aim speed and
// rumble, the display, and the assists, each changed and kept at once.
#include <algorithm>
#include <array>
#include <string>

#include "app/assets.h"
#include "app/game.h"
#include "app/sounds/SoundConfirm.h"
#include "app/sounds/SoundMenuHover.h"
#include "input/menu_entry.h"
#include "platform/platform.h"
#include "ui/screens.h"

namespace gh {

namespace {

constexpr int kSettingsCloseId = kMenuBackId;
constexpr int kMaxChoices = 11;

// One row: its label, the values it offers in order, and where it reads and
// writes them.
struct SettingsRow {
  const char* ja;
  const char* en;
  const char* label;  // both, for the state file
  std::array<int, kMaxChoices> choices;
  int count;
  bool onOff;  // 0 and 1 shown as 切 Off and 入 On, else as percent
  int (*get)(const Settings&);
  void (*set)(Settings&, int);
};

constexpr SettingsRow kSettingsRows[] = {
    {"音楽", "Music", "音楽 Music", {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 11, false,
     [](const Settings& s) { return s.music; }, [](Settings& s, int v) { s.music = v; }},
    {"効果音", "Effects", "効果音 Effects", {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 11, false,
     [](const Settings& s) { return s.effects; }, [](Settings& s, int v) { s.effects = v; }},
    {"照準速度", "Aim speed", "照準速度 Aim speed", {50, 75, 100, 125, 150, 175, 200}, 7, false,
     [](const Settings& s) { return s.aimSpeed; }, [](Settings& s, int v) { s.aimSpeed = v; }},
    {"振動", "Rumble", "振動 Rumble", {0, 1}, 2, true, [](const Settings& s) { return s.rumble ? 1 : 0; },
     [](Settings& s, int v) { s.rumble = v != 0; }},
    {"速度", "Game speed", "速度 Game speed", {100, 75, 50}, 3, false, [](const Settings& s) { return s.speed; },
     [](Settings& s, int v) { s.speed = v; }},
    {"被ダメージ", "Damage taken", "被ダメージ Damage taken", {100, 50, 0}, 3, false,
     [](const Settings& s) { return s.damageTaken; },
     [](Settings& s, int v) { s.damageTaken = v; }},
};
constexpr int kSettingsRowCount = int(std::size(kSettingsRows));
// The display's row sits among them, at this place, with its own id; the
// assists' rows, from the place after it on, sit under their heading.
constexpr int kDisplayPlace = 4;
constexpr int kDisplayId = kSettingsRowCount + 1;
constexpr int kFirstAssistRow = kDisplayPlace + 1;
int PlaceOfRow(int row) { return row < kDisplayPlace ? row : row + 1; }

// The display's choices, in the row's order.
enum DisplayChoice : int { kWindowX1, kWindowX2, kWindowX3, kFullWhole, kFullFit, kDisplayChoices };
constexpr const char* kDisplayNames[kDisplayChoices] = {
    "窓 Window x1", "窓 Window x2", "窓 Window x3", "全画面 Full", "拡大 Full fit"};

constexpr int kPanelLeft = 20, kPanelTop = 12, kPanelRight = 300, kPanelBottom = 228;
constexpr int kValueX = 206;  // the value column; a click left of its middle steps back
constexpr int kValueMiddle = kValueX + 40;
// The display's names are longer; its short label leaves them room on the left.
constexpr int kDisplayValueX = kValueX - 20;

MenuRect RowRect(int row) {
  const int y = 44 + row * 20 + (row >= kFirstAssistRow ? 18 : 0);
  return {kPanelLeft + 6, y, kPanelRight - kPanelLeft - 12, 16};
}

MenuRect SettingsCloseRect() { return {kPanelRight - 32, kPanelTop, 28, 28}; }
constexpr int kControlsEntryId = 20;
MenuRect ControlsEntryRect() { return {kPanelLeft + 6, kPanelBottom - 26, 140, 16}; }

// The value's place among the row's choices; a value the file gave that the
// row does not offer counts as the nearest offered below it.
int ChoiceIndex(const SettingsRow& row, int value) {
  int best = 0;
  for (int k = 0; k < row.count; ++k) {
    const bool ascending = row.choices[row.count - 1] > row.choices[0];
    if (row.choices[k] == value) return k;
    if (ascending ? row.choices[k] < value : row.choices[k] > value) best = k;
  }
  return best;
}

// The setting is the player's choice: in force now and kept in the file.
void ChangeSetting(Game& game, Platform& platform, const SettingsRow& row, int value) {
  row.set(game.settings, value);
  row.set(game.settingsToKeep, value);
  game.settingsWriteRequested = 1;
  SetSoundShares(platform, game.assets, game.settings.music, game.settings.effects);
}

// Steps the row one choice on (+1) or back (-1); a click past the last
// choice comes round to the first, so one button reaches every value.
void StepRow(Game& game, Platform& platform, const SettingsRow& row, int step, bool wrap) {
  int k = ChoiceIndex(row, row.get(game.settings)) + step;
  if (wrap) k = (k + row.count) % row.count;
  k = std::clamp(k, 0, row.count - 1);
  ChangeSetting(game, platform, row, row.choices[std::size_t(k)]);
}

std::string ValueText(const SettingsRow& row, int value) {
  if (row.onOff) return value != 0 ? "入 On" : "切 Off";
  return std::to_string(value) + "%";
}

// The start-up mode the save and the settings keep together: the save's
// three ("Fullscreen", "x2(Window)", "x1(Window)") as they always were, the
// settings' scale of the large window and the way a full screen is filled.
int DisplayOf(const Game& game) {
  switch (game.save.OptionSlots[0]) {
    case 2: return kWindowX1;
    case 1: return game.settings.windowScale == 3 ? kWindowX3 : kWindowX2;
    default: return game.settings.scale == ScaleMode::Fit ? kFullFit : kFullWhole;
  }
}

// In force at once and kept for the next start, in the save and the file.
void ChooseDisplay(Game& game, Platform& platform, int choice) {
  const bool window = choice <= kWindowX3;
  const int slot = choice == kWindowX1 ? 2 : window ? 1 : 0;
  game.save.OptionSlots[0] = slot;
  game.app.activeScreenMode = slot;
  game.app.saveRequested = 1;
  if (choice == kWindowX2 || choice == kWindowX3)
    game.settings.windowScale = game.settingsToKeep.windowScale = choice == kWindowX3 ? 3 : 2;
  if (!window) {
    const ScaleMode fill = choice == kFullFit ? ScaleMode::Fit : ScaleMode::Integer;
    game.settings.scale = game.settingsToKeep.scale = fill;
  }
  game.settingsWriteRequested = 1;
  platform.ChangeDisplay(window ? choice + 1 : 0,
                         game.settings.scale == ScaleMode::Fit ? kScaleFit : kScaleInteger);
}

// One choice on or back, past a window the display has no room for.
void StepDisplay(Game& game, Platform& platform, int step, bool wrap) {
  int choice = DisplayOf(game);
  for (int tries = 0; tries < kDisplayChoices; ++tries) {
    choice += step;
    if (wrap) choice = (choice + kDisplayChoices) % kDisplayChoices;
    choice = std::clamp(choice, 0, kDisplayChoices - 1);
    if (choice != kWindowX3 || platform.LargestWindowScale() >= 3) break;
  }
  if (choice != DisplayOf(game)) ChooseDisplay(game, platform, choice);
}

// Left and Right (the d-pad's too) step the hovered row back and on.
void StepHoveredRowByKeys(Game& game, Platform& platform) {
  const int step = int(platform.IsKeyDown(Key::Right) == 1) - int(platform.IsKeyDown(Key::Left) == 1);
  int& latch = game.ui.settingsStepLatch;
  const int row = game.input.curflag - 1;
  if (step != 0 && latch == 0 && row >= 0 && row < kSettingsRowCount)
    StepRow(game, platform, kSettingsRows[row], step, false);
  if (step != 0 && latch == 0 && game.input.curflag == kDisplayId)
    StepDisplay(game, platform, step, false);
  latch = step != 0 ? 1 : 0;
}

// A row's two words, white while hovered; answers the colour of its value.
Color DrawRowWords(Platform& platform, const MenuRect& r, bool on, const char* ja, const char* en) {
  const Color words = on ? kWhite : Rgb3(125, 125, 125);
  DrawLabel(platform, r.left + 2, r.top, 16, words, ja);
  DrawLabel(platform, r.left + 86, r.top + 4, 10, words, en);
  return on ? kWhite : kPaleGreen;
}

}  // namespace

void OpenSettings(Game& game, int from) {
  game.ui.settingsFrom = from;
  game.ui.scene = SettingsScene;
}

void RunSettingsScreen(Game& game, Platform& platform) {
  if (game.ui.scene != SettingsScene) return;
  InputState& in = game.input;

  platform.DrawBox(0, 0, kScreenWidth, kScreenHeight, kBackdrop, 1);
  platform.DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kPanelGreen, 1);
  platform.DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kFrameGreen, 0);

  MenuFrame frame;
  BeginMenuFrame(game, frame);
  const int step = game.world.mouseX < kValueMiddle ? -1 : 1;
  const bool wrap = step > 0;
  const auto entry = [&](const MenuRect& rect, int id, const char* label) {
    MenuEntrySpec spec;
    spec.rect = rect;
    spec.id = id;
    spec.hoverSound = SoundMenuHover;
    spec.hoverRule = HoverSoundRule::OnEveryChange;
    spec.clickSound = SoundConfirm;
    spec.label = label;
    const bool clicked = MenuEntry(game, platform, frame, spec).clicked;
    if (clicked) in.leftUsed = 1;
    return clicked;
  };
  for (int place = 0; place <= kSettingsRowCount; ++place) {
    if (place == kDisplayPlace) {
      if (entry(RowRect(place), kDisplayId, "画面 Display")) StepDisplay(game, platform, step, wrap);
      continue;
    }
    const int i = place < kDisplayPlace ? place : place - 1;
    if (entry(RowRect(place), i + 1, kSettingsRows[i].label))
      StepRow(game, platform, kSettingsRows[i], step, wrap);
  }
  if (entry(ControlsEntryRect(), kControlsEntryId, "操作 Controls")) {
    in.leftTaken = 1;
    game.ui.scene = ControlsScene;
  }
  if (CloseMarkEntry(game, platform, frame, SettingsCloseRect())) game.ui.scene = game.ui.settingsFrom;
  EndMenuFrame(game, frame);
  StepHoveredRowByKeys(game, platform);

  DrawLabel(platform, kPanelLeft + 6, kPanelTop + 6, 16, kMenuGreen, "設定");
  DrawLabel(platform, kPanelLeft + 42, kPanelTop + 10, 12, kMenuGreen, "Settings");
  const MenuRect x = SettingsCloseRect();
  DrawLabel(platform, x.left - 10, x.top - 10, 50,
            in.curflag == kSettingsCloseId ? kWhite : kMenuGreen, "×");
  const MenuRect c = ControlsEntryRect();
  const Color controlsColor = in.curflag == kControlsEntryId ? kWhite : Rgb3(125, 125, 125);
  DrawLabel(platform, c.left + 2, c.top, 16, controlsColor, "操作");
  DrawLabel(platform, c.left + 38, c.top + 4, 12, controlsColor, "Controls: keys, buttons >");
  const MenuRect firstAssist = RowRect(kFirstAssistRow);
  DrawLabel(platform, firstAssist.left, firstAssist.top - 16, 12, kMenuGreen,
            "補助 Assists (100% plays as written)");
  {
    const MenuRect r = RowRect(kDisplayPlace);
    const Color valueColor = DrawRowWords(platform, r, in.curflag == kDisplayId, "画面", "Display");
    DrawLabel(platform, kDisplayValueX, r.top, 16, valueColor, "<");
    DrawLabel(platform, kDisplayValueX + 16, r.top + 3, 12, valueColor,
              kDisplayNames[DisplayOf(game)]);
    DrawLabel(platform, kValueX + 76, r.top, 16, valueColor, ">");
  }
  for (int i = 0; i < kSettingsRowCount; ++i) {
    const SettingsRow& row = kSettingsRows[i];
    const MenuRect r = RowRect(PlaceOfRow(i));
    const Color valueColor = DrawRowWords(platform, r, in.curflag == i + 1, row.ja, row.en);
    const int value = row.get(game.settings);
    DrawLabel(platform, kValueX, r.top, 16, valueColor, "<");
    DrawLabel(platform, kValueX + 24, r.top, 16, valueColor, ValueText(row, value).c_str());
    DrawLabel(platform, kValueX + 76, r.top, 16, valueColor, ">");
  }
}

}  // namespace gh
