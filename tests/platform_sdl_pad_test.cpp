// The window backend's game controller: plugged in and pulled out while the
// game runs, read, rumbled and recorded. SDL's virtual joystick stands in for
// a real pad; the tests run on SDL's dummy video and audio drivers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/game.h"
#include "app/headless_run.h"
#include "app/input_chain.h"
#include "app/main_loop.h"
#include "app/state_file.h"
#include "platform/backends.h"
#include "platform/sdl/quick_press.h"
#include "platform/sdl/virtual_pad.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

struct SdlPad : test::InTempDir {
  std::unique_ptr<Backend> platform;

  void SetUp() override {
    test::InTempDir::SetUp();
    // The dummy video driver's window never has the keyboard focus, and SDL
    // drops a controller's input meant for a window in the background.
    ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  }

  void Start(const SdlOptions& options = {}) {
    platform = CreateSdlPlatform(options);
    platform->SetWindowed(1);
    ASSERT_EQ(platform->InitPlatform(), 0);
    // Controllers are looked for once the first frame is shown.
    platform->Present();
  }
  PadState Pumped() {
    platform->PumpMessages();
    return platform->BackendInput().Pad();
  }
};

TEST_F(SdlPad, AControllerPluggedInWhileRunningPlaysAndOnePulledOutIsLetGo) {
  Start();
  EXPECT_FALSE(Pumped().connected);
  ::testing::internal::CaptureStderr();
  VirtualPad pad;
  ASSERT_TRUE(pad.Plug("Test Pad One"));
  pad.SetAxis(kPadLeftX, 20000);
  pad.SetButton(kPadA, true);
  pad.SetButton(kPadDpadLeft, true);
  PadState s = Pumped();
  EXPECT_TRUE(s.connected);
  EXPECT_EQ(s.axes[kPadLeftX], 20000);
  EXPECT_EQ(s.axes[kPadLeftY], 0);
  EXPECT_EQ(s.buttons, 1u << kPadA | 1u << kPadDpadLeft);
  // SDL reads the triggers at rest in the pass that opens the controller;
  // from the next one on they read as pulled, through the joystick's whole
  // range turned into the trigger's 0..32767.
  pad.SetAxis(kPadLeftTrigger, 20000);
  pad.SetAxis(kPadRightTrigger, kPadAxisMax);
  s = Pumped();
  EXPECT_NEAR(s.axes[kPadLeftTrigger], 20000, 1);
  EXPECT_EQ(s.axes[kPadRightTrigger], kPadAxisMax);
  pad.SetAxis(kPadRightTrigger, 0);
  EXPECT_EQ(Pumped().axes[kPadRightTrigger], 0);
  pad.Unplug();
  EXPECT_EQ(Pumped(), PadState{});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("game controller connected: Test Pad One\n"), std::string::npos) << said;
  EXPECT_NE(said.find("game controller removed: Test Pad One\n"), std::string::npos) << said;
}

TEST_F(SdlPad, TheFirstControllerPlaysAndWhenItIsPulledTheOtherTakesOver) {
  Start();
  VirtualPad first, second;
  ASSERT_TRUE(first.Plug("First"));
  Pumped();
  ASSERT_TRUE(second.Plug("Second"));
  first.SetButton(kPadB, true);
  second.SetButton(kPadY, true);
  EXPECT_EQ(Pumped().buttons, 1u << kPadB);
  first.Unplug();
  Pumped();
  EXPECT_EQ(Pumped().buttons, 1u << kPadY);
}

// Presses that come and go between two frames, from the keyboard, the mouse
// and the controller alike, read as down for one frame, then up.
TEST_F(SdlPad, APressLetGoBeforeTheNextFrameIsDownForOneFrame) {
  Start();
  VirtualPad pad;
  ASSERT_TRUE(pad.Plug("Tapper"));
  Pumped();
  PushQuickKeyPress(Key::I);
  PushQuickClick(kMouseLeft);
  pad.TapButton(kPadA);
  EXPECT_EQ(Pumped().buttons, 1u << kPadA);
  EXPECT_EQ(platform->IsKeyDown(Key::I), 1);
  EXPECT_EQ(platform->IsKeyDown(Key::T), 0);
  EXPECT_EQ(platform->MouseButtons(), kMouseLeft);
  EXPECT_EQ(Pumped().buttons, 0u);
  EXPECT_EQ(platform->IsKeyDown(Key::I), 0);
  EXPECT_EQ(platform->MouseButtons(), 0);
}

TEST_F(SdlPad, TheWindowsClassIsTheDesktopEntrysId) {
  ::unsetenv("SDL_VIDEO_X11_WMCLASS");
  Start();
  const char* wmClass = std::getenv("SDL_VIDEO_X11_WMCLASS");
  ASSERT_NE(wmClass, nullptr);
  EXPECT_STREQ(wmClass, "org.gloamhold.Gloamhold");
}

TEST_F(SdlPad, ARumbleReachesTheControllerThatPlays) {
  Start();
  VirtualPad pad;
  ASSERT_TRUE(pad.Plug("Rumbler"));
  Pumped();
  platform->RumblePad(40, 100);
  EXPECT_EQ(pad.rumbles(), 1);
  EXPECT_NEAR(pad.lastRumble(), 0.4 * 0xFFFF, 1);
}

// A battle played with the controller in a window, recorded, then replayed
// headless from the recording, reaches the same state.
TEST_F(SdlPad, ABattlePlayedWithThePadReplaysFromItsRecordingToTheSameState) {
  constexpr int kFrames = 150;
  std::unique_ptr<Game> game = NewGame();
  SdlOptions options;
  options.recordPath = "pad.txt";
  options.seed = 5;
  platform = CreateSdlPlatform(options);
  const InputChain input = ConnectInput(*game, *platform, std::nullopt);
  CommandLine cl;
  cl.windowScale = 1;
  cl.mission = 0;
  ASSERT_EQ(StartSession(*game, *platform, cl), 0);
  VirtualPad pad;
  for (int f = 0; f < kFrames; ++f) {
    // Plugged in once the first frame is shown, when the game looks for controllers.
    if (f == 1) {
      ASSERT_TRUE(pad.Plug("Recorded Pad"));
    }
    if (f == 5) pad.SetAxis(kPadLeftX, 30000);   // walk right
    if (f == 40) pad.SetAxis(kPadLeftY, -25000);  // and up
    if (f == 60) pad.SetAxis(kPadRightX, -31000);  // aim left
    if (f == 70) pad.SetAxis(kPadRightTrigger, 30000);  // fire
    if (f == 90) pad.SetAxis(kPadRightTrigger, 0);
    if (f == 100) pad.SetButton(kPadA, true);  // slide
    if (f == 104) pad.SetButton(kPadA, false);
    if (f == 120) pad.Unplug();  // pauses the battle
    ASSERT_EQ(platform->PumpMessages(), 0);
    ASSERT_TRUE(RunMainLoopPass(*game, *platform));
  }
  platform->PumpMessages();
  const std::string live = StateJson(*game, *platform);
  platform->ShutdownPlatform();
  EXPECT_EQ(game->ui.scene, Paused);
  EXPECT_GT(game->world.actors[0].Lx, 420 + 30);  // she walked

  std::ifstream in("pad.txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(" pad axis leftx "), std::string::npos) << text.str();
  HeadlessRunOptions replay;
  replay.frames = kFrames;
  replay.mission = 0;
  replay.seed = 5;
  replay.script = text.str();
  HeadlessRun run = RunHeadless(replay);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(StateJson(*run.game, *run.platform), live);
}

}  // namespace
}  // namespace gh
