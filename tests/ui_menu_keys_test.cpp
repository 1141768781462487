// Every menu from the keyboard alone, played headless as a player would and
// read back from the state file: the arrows (or W and S) put the pointer on
// an entry, so it is hovered as the mouse would hover it, Return or Space
// clicks it and Escape takes the screen's way back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless_run.h"
#include "support/file_text.h"
#include "support/key_taps.h"
#include "support/temp_dir.h"
#include "ui/screens.h"

namespace gh {
namespace {

using MenuKeys = test::InTempDir;

constexpr int kFirstTap = 10, kTapEvery = 8;

// The state file after the keys, and a few frames for the last to act.
std::string StateAfterKeys(const std::string& keys, const std::string& more = "", int mission = -1) {
  const int end = kFirstTap + kTapEvery * test::TapCount(keys) + 4;
  HeadlessRunOptions options;
  options.frames = end + 1;
  options.mission = mission;
  options.script =
      test::KeyTaps(keys, kFirstTap, kTapEvery) + more + std::to_string(end) + " state s.json\n";
  const HeadlessRun run = RunHeadless(options);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  return test::FileText("s.json");
}

using test::Field;

TEST_F(MenuKeys, EveryScreenIsReachedAndLeftByKeysAlone) {
  const struct {
    const char* what;
    const char* keys;
    int scene;
    const char* menuLabel;  // an entry the screen reached lists
  } cases[] = {
      {"title: the first entry is hovered", "Down", 0, "\"label\":\"START\""},
      {"title to the options", "Down Down Return", 30, "\"label\":\"設定 Settings\""},
      {"W and S move as the arrows do", "S S Return", 30, "\"label\":\"x2(Window)\""},
      {"options to the settings", "Down Down Return Up Up Return", 31, "\"label\":\"音楽 Music\""},
      {"settings back to the options", "Down Down Return Up Up Return Escape", 30, "\"label\":\"×\""},
      {"options back to the title", "Down Down Return Escape", 0, "\"label\":\"EXIT\""},
      {"title to the base", "Down Return", 10, "\"label\":\"強化 Enchance\""},
      {"base to the mission list", "Down Return Down Return", 11, "\"label\":\"1-1\""},
      {"the list to the briefing", "Down Return Down Return Down Return", 13,
       "\"label\":\"出撃 Sally Go\""},
      {"the briefing back to the list", "Down Return Down Return Down Return Escape", 11, "1-1"},
      {"the list back to the base", "Down Return Down Return Down Return Escape Escape", 10,
       "Mission select"},
      {"the base back to the title", "Down Return Down Return Down Return Escape Escape Escape", 0,
       "START"},
      {"base to the enhancements", "Down Return Down Down Return", 12, "\"label\":\"Pierce+\""},
      {"enhancements back to the base", "Down Return Down Down Return Escape", 10, "Mission select"},
      {"Space clicks as Return does", "Down Space Down Space", 11, "1-1"},
      {"the briefing's Sally Go", "Down Return Down Return Down Return Down Return", 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string json = StateAfterKeys(c.keys);
    EXPECT_NE(json.find(Field("scene", c.scene)), std::string::npos) << json.substr(0, 40);
    EXPECT_NE(json.find(c.menuLabel), std::string::npos) << json.substr(json.find("\"menu\""));
  }
}

TEST_F(MenuKeys, AKeyHoversAsThePointerWouldWithItsLookAndSound) {
  const std::string json = StateAfterKeys("Down Down");
  // OPTION is hovered. The title's tick plays as the pointer comes onto an
  // entry from empty space: for START, not for the step on to OPTION.
  EXPECT_NE(json.find(Field("curflag", 3)), std::string::npos);
  EXPECT_NE(json.find("\"sounds\":[[" + std::to_string(kFirstTap) + ",131]]"), std::string::npos)
      << json.substr(json.find("\"sounds\""), 60);
  // So does the base menu's, as Return left the title with its chime.
  const std::string base = StateAfterKeys("Down Return Down Down");
  EXPECT_NE(base.find(std::string("[") + std::to_string(kFirstTap + kTapEvery) + ",132],[" +
                      std::to_string(kFirstTap + 2 * kTapEvery) + ",134]]"),
            std::string::npos)
      << base.substr(base.find("\"sounds\""), 80);
  // The state file lists the entries from the table the hit test reads.
  const MenuRect start = TitleStartRect();
  EXPECT_NE(json.find("\"menu\":[{\"id\":1,\"label\":\"START\",\"box\":[" +
                      std::to_string(start.left) + "," + std::to_string(start.top) + "," +
                      std::to_string(start.width) + "," + std::to_string(start.height) + "]}"),
            std::string::npos);
  // Down from the last entry comes round to the first; Up from none is the last.
  EXPECT_NE(StateAfterKeys("Down Down Down Down").find(Field("curflag", 1)), std::string::npos);
  EXPECT_NE(StateAfterKeys("Up").find(Field("curflag", 4)), std::string::npos);
  // The mouse moving takes the pointer back.
  const std::string moved = StateAfterKeys("Down", "15 mouse 5 5\n");
  EXPECT_NE(moved.find(Field("curflag", 0)), std::string::npos);
  EXPECT_NE(moved.find(Field("mouseX", 5)), std::string::npos);
}

TEST_F(MenuKeys, TheSettingsRowsStepWithLeftAndRight) {
  const std::string json =
      StateAfterKeys("Down Down Return Up Up Return Up Up Up Up Left Left Down Right Down Down Left");
  EXPECT_NE(json.find("\"music\":80,"), std::string::npos);
  EXPECT_NE(json.find("\"effects\":100,"), std::string::npos) << "Right stops at the last value";
  EXPECT_NE(json.find("\"rumble\":0,"), std::string::npos);
}

TEST_F(MenuKeys, ReturnOnTheFailurePictureGoesBackToTheBaseAndEscapeDoesNothing) {
  // Standing still in 1-1 she has fallen by frame 400.
  for (const char* key : {"Return", "Escape"}) {
    SCOPED_TRACE(key);
    const int sceneAfter = key == std::string("Return") ? 10 : 2;
    HeadlessRunOptions options;
    options.mission = 0;
    options.frames = 720;
    options.script = std::string("600 state before.json\n700 tap ") + key + "\n710 state after.json\n";
    ASSERT_EQ(RunHeadless(options).exitCode, 0);
    EXPECT_NE(test::FileText("before.json").find(Field("scene", 2)), std::string::npos);
    EXPECT_NE(test::FileText("after.json").find(Field("scene", sceneAfter)), std::string::npos);
  }
}

}  // namespace
}  // namespace gh
