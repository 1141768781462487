// The player's keys and buttons: bound in the settings file, played headless
// through --settings and read back from the state file.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/headless_run.h"
#include "battle/actor_codes.h"
#include "input/bindings.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

using Bindings = test::InTempDir;

constexpr double kStartY = 420;  // her place at the start of 1-1

// 1-1 with the settings file `settings` and the script `script`; the game at
// frame `frames`.
HeadlessRun Play(const std::string& settings, const std::string& script, int frames) {
  // The temporary stream closes at the end of this statement, so the settings are written out
  // before RunHeadless opens them.
  std::ofstream("s.ini") << settings;
  HeadlessRunOptions options;
  options.mission = 0;
  options.frames = frames;
  options.settingsFile = "s.ini";
  // Frames count from 0, so the state is saved on the last one: 40 frames add "39 state s.json". A
  // script passed in must end with a line break, or this line would run into its last.
  options.script = script + std::to_string(frames - 1) + " state s.json\n";
  HeadlessRun run = RunHeadless(options);
  // EXPECT and not ASSERT, which returns without a value and so does not compile in a function
  // that returns a HeadlessRun.
  EXPECT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.settingsProblem, "");
  return run;
}

// Held from frame 10 to 30, a bound key must carry her more than 20 up, toward smaller y; an
// unbound one must leave her at exactly 420.
TEST_F(Bindings, ARemappedKeyWalksHerAndTheOldKeyNoLonger) {
  const struct {
    const char* what;
    const char* settings;
    const char* key;
    bool walks;
  } cases[] = {
      {"W by default", "", "W", true},
      {"the Up arrow bound", "bind_up = Up\n", "Up", true},
      {"W once Up is bound", "bind_up = Up\n", "W", false},
      {"a key written with its space", "bind_up = Right Shift\n", "RightShift", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Play(c.settings, std::string("10 down ") + c.key + "\n30 up " + c.key + "\n", 40);
    const std::string json = test::FileText("s.json");
    // Takes the first "Ly" in the state as hers. Adding 5 skips the name, its two quotes and the
    // colon, and stod stops after the number.
    const std::size_t ly = json.find("\"Ly\":");
    ASSERT_NE(ly, std::string::npos);
    const double y = std::stod(json.substr(ly + 5));
    if (c.walks) {
      EXPECT_LT(y, kStartY - 20);
    } else {
      EXPECT_EQ(y, kStartY);
    }
    // With empty settings the default W must follow; the other cases look only for the entry
    // itself.
    EXPECT_NE(json.find(std::string("\"bind_up\":\"") + (c.settings[0] ? "" : "W")), std::string::npos);
  }
}

TEST_F(Bindings, AKeyBoundToAnActionIsNotReadAsItself) {
  // M slides her and does not mute.
  HeadlessRun run = Play("bind_slide = M\n", "10 tap M\n", 14);
  // The run ends on frame 13, three after the tap, while the slide is still going on; a longer run
  // could miss it.
  EXPECT_EQ(run.game->world.actors[0].action, kActionSlide);
  EXPECT_FALSE(run.game->settings.mute);
  const std::string json = test::FileText("s.json");
  EXPECT_NE(json.find("\"bind_slide\":\"M\""), std::string::npos);
}

TEST_F(Bindings, ARemappedPadButtonSlidesHer) {
  HeadlessRun moved = Play("pad_slide = x\npad_split = a\n", "0 pad connect\n10 pad tap x\n", 14);
  EXPECT_EQ(moved.game->world.actors[0].action, kActionSlide);
  // The same settings with the other button: a now belongs to the split and must not slide her.
  // This run writes s.json anew, and the last check reads that copy.
  HeadlessRun still = Play("pad_slide = x\npad_split = a\n", "0 pad connect\n10 pad tap a\n", 14);
  EXPECT_EQ(still.game->world.actors[0].action, kActionNone);
  EXPECT_NE(test::FileText("s.json").find("\"pad_slide\":\"x\""), std::string::npos);
}

TEST(BindSwapping, AKeyBoundElsewhereSwapsWithIt) {
  KeyBindings keys = kDefaultKeys;
  BindSwapping(keys, kBindUp, Key::Up);
  EXPECT_EQ(keys[kBindUp], Key::Up);
  BindSwapping(keys, kBindSlide, Key::Up);  // Up was walking up: up takes Space
  EXPECT_EQ(keys[kBindSlide], Key::Up);
  EXPECT_EQ(keys[kBindUp], Key::Space);
  // Starting b after a compares each pair once. No two actions may share a key after the swaps,
  // which also needs the defaults to be distinct.
  for (int a = 0; a < kKeyActions; ++a)
    for (int b = a + 1; b < kKeyActions; ++b) EXPECT_NE(keys[a], keys[b]) << a << " " << b;
}

}  // namespace
}  // namespace gh
