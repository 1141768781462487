// The settings screen, reached from the options screen and played with the
// mouse as a player would; what it changes is in force at once (the state
// file) and kept (the settings file).
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/headless_run.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

using SettingsScreen = test::InTempDir;

// OPTION on the title, then "設定 Settings" on the options screen.
constexpr const char* kToSettings = "5 mouse 150 172\n10 tap left\n30 mouse 200 133\n40 tap left\n";

HeadlessRun Play(const std::string& script, int frames) {
  HeadlessRunOptions options;
  options.frames = frames;
  options.settingsFile = "s.ini";
  options.script = kToSettings + script;
  HeadlessRun run = RunHeadless(options);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  return run;
}

TEST_F(SettingsScreen, TheOptionsEntryOpensItAndItsCloseMarkGoesBack) {
  Play("50 state in.json\n60 mouse 284 26\n70 tap left\n80 state out.json\n", 90);
  EXPECT_NE(test::FileText("in.json").find("\"scene\":31,"), std::string::npos);
  EXPECT_NE(test::FileText("out.json").find("\"scene\":30,"), std::string::npos);
}

TEST_F(SettingsScreen, EachRowStepsItsValueAndTheFileKeepsIt) {
  const struct {
    const char* what;
    int rowY;
    int clickX;  // right of the value's middle steps on, left of it back
    int clicks;
    const char* line;
  } cases[] = {
      {"music down", 50, 210, 3, "music = 70"},
      {"effects off", 70, 210, 12, "effects = 0"},
      {"aim speed up", 90, 280, 2, "aim_speed = 150"},
      {"rumble off", 110, 280, 1, "rumble = 0"},
      {"game speed 75", 170, 280, 1, "speed = 75"},
      {"game speed half", 170, 280, 2, "speed = 50"},
      {"damage taken none", 190, 280, 2, "damage_taken = 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove("s.ini");
    std::string script = "50 mouse " + std::to_string(c.clickX) + " " + std::to_string(c.rowY) + "\n";
    for (int k = 0; k < c.clicks; ++k) script += std::to_string(60 + 4 * k) + " tap left\n";
    Play(script, 120);
    EXPECT_NE(test::FileText("s.ini").find(std::string(c.line) + "\n"), std::string::npos)
        << test::FileText("s.ini");
  }
}

// The display's row: each choice is in force at once and kept as the start-up
// mode, the save's three values as they were and the rest in the file.
TEST_F(SettingsScreen, TheDisplayRowIsTheStartUpModeInTheSaveAndTheFile) {
  const struct {
    const char* what;
    int clicks;  // on the right half, from full screen in whole steps
    int slot;    // OptionSlots[0] in the save
    const char* line;
  } cases[] = {
      {"full screen filled", 1, 0, "scale = fit"},
      {"a x1 window", 2, 2, "window_scale = 2"},
      {"a x2 window", 3, 1, "window_scale = 2"},
      {"a x3 window", 4, 1, "window_scale = 3"},
      {"round to full screen in whole steps", 5, 0, "scale = integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove("s.ini");
    std::remove("gh_save.dat");
    std::string script = "50 mouse 280 130\n";
    for (int k = 0; k < c.clicks; ++k) script += std::to_string(60 + 4 * k) + " tap left\n";
    const HeadlessRun run = Play(script, 100);
    EXPECT_EQ(run.game->save.OptionSlots[0], c.slot);
    std::ifstream save("gh_save.dat", std::ios::binary);
    int slots[32] = {};
    save.read(reinterpret_cast<char*>(slots), sizeof slots);
    EXPECT_EQ(slots[2], c.slot) << "the save's screen mode";
    EXPECT_NE(test::FileText("s.ini").find(std::string(c.line) + "\n"), std::string::npos)
        << test::FileText("s.ini");
  }
}

}  // namespace
}  // namespace gh
