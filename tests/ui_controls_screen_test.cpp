// The controls screen, reached through the settings by keys alone: a row,
// the new key or button, and the swap with the action that had it; and the
// controls card showing the bindings in force.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.h"
#include "app/headless_run.h"
#include "input/bindings.h"
#include "platform/common/key_names.h"
#include "platform/common/text.h"
#include "support/call_log_platform.h"
#include "support/file_text.h"
#include "support/temp_dir.h"
#include "ui/interface_state.h"
#include "ui/overlays.h"
#include "ui/screens.h"

namespace gh {
namespace {

using ControlsScreen = test::InTempDir;

// Title, OPTION, "設定 Settings", then "操作 Controls" (three entries on from
// the display's row, which the pointer rests on), each by keys; the controls
// screen is up from frame 82.
constexpr const char* kToControls =
    "10 tap Down\n18 tap Down\n26 tap Return\n34 tap Up\n42 tap Up\n50 tap Return\n"
    "58 tap Down\n66 tap Down\n74 tap Down\n82 tap Return\n";

std::string PlayOnControls(const std::string& script, int frames) {
  std::ofstream("s.ini") << "";
  HeadlessRunOptions options;
  options.frames = frames + 2;
  options.settingsFile = "s.ini";
  options.script = kToControls + script + std::to_string(frames) + " state s.json\n";
  const HeadlessRun run = RunHeadless(options);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  return test::FileText("s.json");
}

TEST_F(ControlsScreen, ARowTakesTheNextKeyOrButtonAndSwapsWithTheActionThatHadIt) {
  const struct {
    const char* what;
    const char* script;  // from frame 90, on the controls screen
    const char* setting;
    const char* swapped;  // the action that had the new key, with the row's old one
  } cases[] = {
      {"Up walks up", "90 tap Down\n98 tap Return\n106 tap Up\n", "\"bind_up\":\"Up\"", ""},
      {"Escape leaves the row as it was", "90 tap Down\n98 tap Return\n106 tap Escape\n",
       "\"bind_up\":\"W\"", ""},
      // Up from nothing is the close mark, then Reset, then the pad's rows from the foot.
      {"a button for the fire", "89 pad connect\n90 tap Up\n98 tap Up\n106 tap Up\n114 tap Up\n"
       "122 tap Up\n130 tap Up\n138 tap Up\n146 tap Up\n154 tap Up\n162 tap Return\n"
       "170 pad tap x\n",
       "\"pad_fire\":\"x\"", "\"pad_split\":\"rightshoulder\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string json = PlayOnControls(c.script, 185);
    EXPECT_NE(json.find("\"scene\":32,"), std::string::npos) << json.substr(0, 30);
    EXPECT_NE(json.find(c.setting), std::string::npos) << json.substr(json.find("\"settings\""));
    EXPECT_NE(json.find(c.swapped), std::string::npos) << json.substr(json.find("\"settings\""));
  }
}

TEST_F(ControlsScreen, AKeyBoundElsewhereSwapsAndResetBringsTheDefaultsBack) {
  // The slide row (the fifth) takes W: walking up takes the slide's Space.
  const std::string slide =
      "90 tap Down\n98 tap Down\n106 tap Down\n114 tap Down\n122 tap Down\n130 tap Return\n"
      "138 tap W\n";
  std::string json = PlayOnControls(slide, 150);
  EXPECT_NE(json.find("\"bind_up\":\"Space\""), std::string::npos);
  EXPECT_NE(json.find("\"bind_slide\":\"W\""), std::string::npos);
  EXPECT_NE(test::FileText("s.ini").find("bind_slide = W\n"), std::string::npos);
  // Then a click on "初期設定 Reset to defaults".
  json = PlayOnControls(slide + "146 mouse 200 177\n150 tap left\n", 160);
  EXPECT_NE(json.find("\"bind_up\":\"W\""), std::string::npos);
  EXPECT_NE(json.find("\"bind_slide\":\"Space\""), std::string::npos);
}

TEST(ControlsCard, ShowsTheKeysAndButtonsInForce) {
  const auto cardText = [](const Settings& settings) {
    test::CallLogPlatform p;
    auto game = NewGame();
    game->settings = settings;
    game->overlays.controlsCardOpen = 1;
    DrawControlsCard(*game, p, true);
    std::string text;
    for (const std::string& call : p.calls) text += call + "\n";
    return text;
  };
  const std::string defaults = cardText(Settings{});
  for (const char* shown : {" W A S D\n", " Space\n", " Shift+click\n", " Esc\n", " RT / RB\n",
                            " LT / A\n", " X + A\n", " Start\n"})
    EXPECT_NE(defaults.find(shown), std::string::npos) << shown;
  Settings bound;
  bound.keys[kBindUp] = Key::Up;
  bound.keys[kBindSlide] = Key::Return;
  bound.padButtons[kPadBindFire] = kPadX;
  bound.padButtons[kPadBindSplit] = kPadRightShoulder;
  bound.keys[kBindSplit] = 0x36;  // Right Shift, cut short to fit its column
  const std::string text = cardText(bound);
  for (const char* shown : {" Up A S D\n", " Return\n", " RT / X\n", " RB + A\n", " R Shift+click\n"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
}

// Where each text drawn lies, as its ink: read from the logged calls and
// measured with the game's own glyph tables.
struct Ink {
  int left, top, right, bottom;  // right and bottom past the last pixel
  std::string text;
};
std::vector<Ink> InkOf(const std::vector<std::string>& calls) {
  TextRenderer renderer;
  std::vector<Ink> inks;
  int size = 16;
  for (const std::string& call : calls) {
    std::istringstream in(call);
    std::string name;
    in >> name;
    if (name == "SetFontSize") in >> size;
    if (name != "DrawText") continue;
    int x = 0, y = 0;
    std::string color, text;
    in >> x >> y >> color;
    std::getline(in >> std::ws, text);
    TextMask m;
    if (!renderer.Render(text, size, FontFace::Gothic, false, m)) continue;
    Ink ink{m.w, m.h, 0, 0, text};
    for (int row = 0; row < m.h; ++row)
      for (int col = 0; col < m.w; ++col)
        if (m.bits[std::size_t(row) * std::size_t(m.w) + std::size_t(col)] != 0) {
          ink.left = std::min(ink.left, col);
          ink.right = std::max(ink.right, col + 1);
          ink.top = std::min(ink.top, row);
          ink.bottom = std::max(ink.bottom, row + 1);
        }
    ink.left += x + m.x;
    ink.right += x + m.x;
    ink.top += y + m.y;
    ink.bottom += y + m.y;
    inks.push_back(ink);
  }
  return inks;
}
// The texts whose ink runs into another's.
std::string Overlaps(const std::vector<Ink>& inks) {
  std::string found;
  for (std::size_t i = 0; i < inks.size(); ++i)
    for (std::size_t j = i + 1; j < inks.size(); ++j) {
      const Ink &a = inks[i], &b = inks[j];
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
        found += "\"" + a.text + "\" and \"" + b.text + "\"\n";
    }
  return found;
}

// The texts in the rows whose ink leaves their column: the keys' from x 10
// to 156, the controller's from 164 to 310.
std::string OutOfColumn(const std::vector<Ink>& inks) {
  std::string found;
  for (const Ink& ink : inks) {
    if (ink.top < 36 || ink.top >= 36 + 17 * 9 + 14) continue;
    const bool keys = ink.left < 160;
    if (ink.left < (keys ? 10 : 164) || ink.right > (keys ? 156 : 310))
      found += "\"" + ink.text + "\" at " + std::to_string(ink.left) + ".." +
               std::to_string(ink.right) + "\n";
  }
  return found;
}

// Whatever key or button an action is bound to, its name keeps to its column,
// and so does the word a row shows while it waits for one.
TEST_F(ControlsScreen, EveryKeyAndButtonNameKeepsToItsColumn) {
  const auto drawn = [](const Settings& settings, int waitingRow = -1) {
    test::CallLogPlatform p;
    auto game = NewGame();
    game->settings = settings;
    game->ui.scene = ControlsScene;
    game->ui.bindingRow = waitingRow;
    RunControlsScreen(*game, p);
    std::vector<std::string> texts;
    for (const std::string& call : p.calls)
      if (call.rfind("DrawText", 0) == 0 || call.rfind("SetFontSize", 0) == 0) texts.push_back(call);
    // The close mark is a large glyph in the corner, kept out of the rows.
    std::erase_if(texts, [](const std::string& c) { return c.ends_with(" ×"); });
    const std::vector<Ink> inks = InkOf(texts);
    return Overlaps(inks) + OutOfColumn(inks);
  };
  for (const KeyNameRow& k : NamedKeys()) {
    Settings s;
    BindSwapping(s.keys, kBindSlide, k.dik);
    EXPECT_EQ(drawn(s), "") << k.name;
  }
  for (int button = 0; button < kPadButtons; ++button) {
    Settings s;
    BindSwapping(s.padButtons, kPadBindFire, button);
    EXPECT_EQ(drawn(s), "") << button;
  }
  // Its widest labels: "ステータス Status" among the keys, "右ボタン Right btn" on the pad.
  for (int row : {int(kBindStatus), int(kKeyActions) + int(kPadBindBack)})
    EXPECT_EQ(drawn(Settings{}, row), "") << row;
}

// Every word of these screens is shown in Japanese with its English beside it.
TEST(ControlsAndSettingsScreens, EachLabelCarriesItsJapaneseAndItsEnglish) {
  const struct {
    const char* what;
    int scene;
    void (*setUp)(Game&);
    const char* ja;
    const char* en;
    bool oneText;  // drawn as "ja en", else as two texts
  } cases[] = {
      {"keys' column", ControlsScene, [](Game&) {}, "キーボード", "Keyboard", true},
      {"pad's column", ControlsScene, [](Game&) {}, "パッド", "Gamepad", true},
      {"how to bind", ControlsScene, [](Game&) {}, "行を選んで新しいキーかボタンを押す",
       "Click a row, then press its new key or button", false},
      {"a row waiting", ControlsScene, [](Game& g) { g.ui.bindingRow = 0; }, "押す", "press",
       true},
      {"while it waits", ControlsScene, [](Game& g) { g.ui.bindingRow = 0; },
       "新しいキーかボタンを押す（Esc：そのまま）", "Press the new key or button (Esc: as it was)",
       false},
      {"rumble on", SettingsScene, [](Game& g) { g.settings.rumble = true; }, "入", "On", true},
      {"rumble off", SettingsScene, [](Game& g) { g.settings.rumble = false; }, "切", "Off",
       true},
      {"a x1 window", SettingsScene, [](Game& g) { g.save.OptionSlots[0] = 2; }, "窓",
       "Window x1", true},
      {"a x2 window", SettingsScene,
       [](Game& g) { g.save.OptionSlots[0] = 1, g.settings.windowScale = 2; }, "窓",
       "Window x2", true},
      {"a x3 window", SettingsScene,
       [](Game& g) { g.save.OptionSlots[0] = 1, g.settings.windowScale = 3; }, "窓",
       "Window x3", true},
      {"full screen", SettingsScene,
       [](Game& g) { g.save.OptionSlots[0] = 0, g.settings.scale = ScaleMode::Integer; },
       "全画面", "Full", true},
      {"full screen filled", SettingsScene,
       [](Game& g) { g.save.OptionSlots[0] = 0, g.settings.scale = ScaleMode::Fit; }, "拡大",
       "Full fit", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::CallLogPlatform p;
    auto game = NewGame();
    game->ui.scene = c.scene;
    c.setUp(*game);
    if (c.scene == ControlsScene) RunControlsScreen(*game, p);
    else RunSettingsScreen(*game, p);
    const auto drew = [&](const std::string& text) {
      return std::any_of(p.calls.begin(), p.calls.end(), [&](const std::string& call) {
        return call.starts_with("DrawText ") && call.ends_with(" " + text);
      });
    };
    if (c.oneText) {
      EXPECT_TRUE(drew(std::string(c.ja) + " " + c.en));
    } else {
      EXPECT_TRUE(drew(c.ja));
      EXPECT_TRUE(drew(c.en));
    }
  }
}

// The card's last lines name what clicks and closes it as the player bound it.
TEST(ControlsCard, ItsClosingLineNamesTheKeysAndButtonsThatCloseIt) {
  Settings bound;
  bound.keys[kBindControls] = 0x58;  // F12
  bound.keys[kBindPause] = Key::M;
  bound.padButtons[kPadBindPause] = kPadY;
  bound.padButtons[kPadBindSlide] = kPadB;
  const struct {
    Settings settings;
    bool pad;
    const char* line;
  } cases[] = {
      {Settings{}, false, " F1 / Esc / click: 閉じる close\n"},
      {Settings{}, true, " F1 / Esc / Start / click / A: 閉じる close\n"},
      {bound, false, " F12 / M / click: 閉じる close\n"},
      {bound, true, " F12 / M / Y / click / B: 閉じる close\n"},
      {bound, true, " メニュー Menus: d-pad, B   窓 Windows: L stick, B\n"},
  };
  for (const auto& c : cases) {
    test::CallLogPlatform p;
    auto game = NewGame();
    game->settings = c.settings;
    game->overlays.controlsCardOpen = 1;
    DrawControlsCard(*game, p, c.pad);
    std::string text;
    for (const std::string& call : p.calls) text += call + "\n";
    EXPECT_NE(text.find(c.line), std::string::npos) << c.line;
  }
}

// The hint names the key that opens the card, the player's if bound anew.
TEST(ControlsHint, NamesTheKeyThatOpensTheCard) {
  const struct {
    int key;
    const char* hint;
  } cases[] = {
      {Key::F1, " F1 操作 Controls"},
      {0x58, " F12 操作 Controls"},
      {Key::KeypadEnter, " Kp Enter 操作 Controls"},
  };
  for (const auto& c : cases) {
    test::CallLogPlatform p;
    auto game = NewGame();
    game->settings.keys[kBindControls] = c.key;
    game->ui.scene = Title;
    DrawControlsHint(*game, p);
    ASSERT_FALSE(p.calls.empty());
    EXPECT_TRUE(p.calls.back().ends_with(c.hint)) << p.calls.back();
  }
}

}  // namespace
}  // namespace gh
