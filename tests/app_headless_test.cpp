/*
 * Runs whole games without a window through RunHeadless and then inspects what is left: the game,
 * the platform's log of started music and the files a script asked for. Options choose the number
 * of frames, the starting mission and the scripted input, whose lines begin with the frame they
 * act on. The fixture's temporary directory decides whether a save is found, so a test that needs
 * progress writes its record before the run. The last test works on a bare World and checks the
 * limits of its tables.
 */
#include <cstdio>
#include <fstream>

#include "app/headless_run.h"
#include "app/save_record.h"
#include "app/state_file.h"
#include "battle/world.h"
#include "ui/interface_state.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

using HeadlessStart = test::InTempDir;

TEST_F(HeadlessStart, FreshStartShowsTheTitleWithItsMusicAndMissionZeroReady) {
  HeadlessRunOptions options;
  options.frames = 5;
  auto run = RunHeadless(options);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  ASSERT_TRUE(run.game);
  EXPECT_EQ(run.game->ui.scene, 0);
  EXPECT_EQ(run.game->world.missionReady, 1);
  EXPECT_EQ(run.game->save.OptionSlots[0], 0);  // no save file: full screen
  ASSERT_EQ(run.platform->MusicLog().size(), 1u);
  EXPECT_EQ(run.platform->MusicLog()[0].frame, 0);
  EXPECT_EQ(run.platform->MusicLog()[0].id, 144);
  // The state file must tell the same story as the log, as pairs of frame and music id.
  const std::string json = StateJson(*run.game, *run.platform);
  EXPECT_NE(json.find("\"music\":[[0,144]]"), std::string::npos) << json.substr(0, 300);
}

TEST_F(HeadlessStart, DeveloperMissionStartIsTheBriefingsStartButton) {
  HeadlessRunOptions options;
  options.frames = 1;
  options.mission = 3;
  auto run = RunHeadless(options);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.game->ui.scene, 2);
  EXPECT_EQ(run.game->world.QID, 3);
  EXPECT_EQ(run.game->world.missionReady, 1);  // set up on frame 0
  // Two pieces have started even in a one-frame run, and the battle's own is the second.
  ASSERT_EQ(run.platform->MusicLog().size(), 2u);
  EXPECT_EQ(run.platform->MusicLog()[1].id, 145);
}

TEST_F(HeadlessStart, ScreenshotAtFrameZeroIsA320By240Png) {
  HeadlessRunOptions options;
  options.frames = 1;
  options.script = "0 shot first.png\n0 state first.json\n";
  auto run = RunHeadless(options);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  std::ifstream png("first.png", std::ios::binary);
  // 24 bytes reach just past the picture's size. A PNG has an 8-byte signature, then the header
  // chunk's length and type in 4 bytes each, so the width is at byte 16 and the height at 20.
  unsigned char header[24] = {};
  ASSERT_TRUE(png.read(reinterpret_cast<char*>(header), sizeof header));
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ(header[2], 'N');
  // PNG numbers have their highest byte first: 320 is stored as 0, 0, 1, 64, and 1 << 8 | 64 gives
  // 320 again.
  const auto be32 = [&](int at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  EXPECT_EQ(be32(16), 320);
  EXPECT_EQ(be32(20), 240);
  std::ifstream state("first.json");
  std::string text((std::istreambuf_iterator<char>(state)), {});
  EXPECT_NE(text.find("\"frame\":0,"), std::string::npos);
}

// A click whose press and release both fall between two frames (a quick tap,
// a touchpad's click) is one press: each buys one level.
TEST_F(HeadlessStart, APressAndReleaseInOneFrameBuysOneEnhancement) {
  SaveValues saved;
  // The save supplies stones to spend before the run starts.
  saved.missionsCleared = 2;
  saved.stones = 5000;
  saved.OptionSlots[0] = 1;
  ASSERT_TRUE(WriteSaveRecord("gh_save.dat", saved));
  HeadlessRunOptions options;
  options.frames = 70;
  // The first two taps lead to the enhancement screen. One press at frame 40 then buys the first
  // upgrade once, and presses at 55 and 60 buy the second twice. The pointer is moved some frames
  // ahead of each press.
  options.script = R"(5 mouse 150 139
10 tap left
20 mouse 40 58
25 tap left
35 mouse 60 53
40 down left
40 up left
50 mouse 60 71
55 down left
55 up left
60 down left
60 up left
)";
  auto run = RunHeadless(options);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.game->ui.scene, Enhancement);
  EXPECT_EQ(run.game->save.UpgradeLevels[0], 1);
  EXPECT_EQ(run.game->save.UpgradeLevels[1], 2);
}

TEST(Tables, CreationIntoAFullTableIsRefusedWithoutWritingPastIt) {
  auto world = std::make_unique<World>();
  // tt is both the number of shots and the index of the next free one, so this leaves exactly one
  // place.
  world->tt = kShotCapacity - 1;
  world->shots[kShotCapacity - 1].kind = 77;  // stale contents are cleared
  Shot* last = CreateShot(*world);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->kind, 0);
  EXPECT_EQ(world->tt, kShotCapacity);
  // A full table gives a null pointer and leaves the count alone. Callers must check for null, and
  // a count that kept growing would send later loops past the end of the array.
  EXPECT_EQ(CreateShot(*world), nullptr);
  EXPECT_EQ(world->tt, kShotCapacity);
  // Setting the count is enough to make a table full; the entries themselves need no filling.
  world->actorCount = kActorCapacity;
  EXPECT_EQ(CreateActor(*world), nullptr);
  world->dropCount = kDropCapacity;
  EXPECT_EQ(CreateDrop(*world), nullptr);
  world->mm = kPropCapacity;
  EXPECT_EQ(CreateProp(*world), nullptr);
  EXPECT_EQ(world->mm, kPropCapacity);
}

}  // namespace
}  // namespace gh
