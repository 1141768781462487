// The assists and the volumes of the settings file, played headless through
// --settings and read back from the state file as any outside tool would.
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/assets.h"
#include "app/headless_run.h"
#include "app/sounds/SoundBoltCast.h"
#include "app/sounds/SoundSlideCast.h"
#include "support/call_log_platform.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

using Assists = test::InTempDir;

// The whole number after the first `"key":` at or after `from` in the JSON.
long long IntAfter(const std::string& json, const std::string& key, const std::string& from = "") {
  const std::size_t start = from.empty() ? 0 : json.find(from);
  const std::size_t at = json.find("\"" + key + "\":", start);
  EXPECT_NE(at, std::string::npos) << key;
  if (at == std::string::npos || start == std::string::npos) return -1;
  return std::strtoll(json.c_str() + at + key.size() + 3, nullptr, 10);
}

// Mission `mission` played standing still for `frames` frames with the
// settings file `settings`; the state file of its last frame.
std::string StateAfter(int mission, int frames, const std::string& settings) {
  std::ofstream("s.ini") << settings;
  HeadlessRunOptions options;
  options.mission = mission;
  options.frames = frames + 1;
  options.settingsFile = "s.ini";
  options.script = std::to_string(frames) + " state s.json\n";
  const HeadlessRun run = RunHeadless(options);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.settingsProblem, "");
  return test::FileText("s.json");
}

constexpr int kHeroineFullHp = 5000;

TEST_F(Assists, DamageTakenScalesEveryHitOnTheHeroine) {
  // By frame 200 of 1-1 the serpents have struck her standing still a few times.
  const long long whole = kHeroineFullHp - IntAfter(StateAfter(0, 200, ""), "hp");
  const long long half = kHeroineFullHp - IntAfter(StateAfter(0, 200, "damage_taken = 50\n"), "hp");
  const std::string none = StateAfter(0, 1200, "damage_taken = 0\n");
  ASSERT_GT(whole, 0) << "she must have been hit for the test to mean anything";
  EXPECT_NEAR(2 * half, whole, 10);  // each hit rounds down to a whole point
  EXPECT_EQ(IntAfter(none, "hp"), kHeroineFullHp);
  EXPECT_EQ(IntAfter(none, "damage_taken", "\"settings\""), 0);
}

TEST_F(Assists, DamageTakenZeroKeepsTheCrystalWhole) {
  // Mission 1-2: a serpent goes for the crystal of 30000 points.
  const auto crystalHp = [](const std::string& json) { return IntAfter(json, "hp", "\"props\":["); };
  EXPECT_LT(crystalHp(StateAfter(1, 600, "")), 30000);
  EXPECT_EQ(crystalHp(StateAfter(1, 600, "damage_taken = 0\n")), 30000);
}

TEST_F(Assists, HalfSpeedHalvesTheWaveTimersAdvance) {
  const long long full = IntAfter(StateAfter(0, 300, ""), "sumlag");
  const long long half = IntAfter(StateAfter(0, 300, "speed = 50\n"), "sumlag");
  const long long threeQuarters = IntAfter(StateAfter(0, 300, "speed = 75\n"), "sumlag");
  const std::string twiceAsLong = StateAfter(0, 600, "speed = 50\n");
  EXPECT_NEAR(2 * half, full, 2);
  EXPECT_NEAR(4 * threeQuarters, 3 * full, 4);
  // Twice the frames at half speed reach what the full speed reached.
  EXPECT_NEAR(IntAfter(twiceAsLong, "sumlag"), full, 1);
  EXPECT_EQ(IntAfter(twiceAsLong, "speed", "\"settings\""), 50);
}

// A slowed game rests the rules on some frames; a press of a single frame
// made on one of them must still act once they advance.
TEST_F(Assists, APressOfOneFrameActsOnEveryFrameOfASlowedCycle) {
  struct Press {
    const char* line;
    int sound;
  };
  const Press presses[] = {{"tap Space", SoundSlideCast}, {"tap left", SoundBoltCast},
                           {"pad tap a", SoundSlideCast}};
  struct Speed {
    int percent, cycle;  // the frames after which the rules have rested and advanced alike
  };
  constexpr int kPressedFrom = 40;
  for (const Speed speed : {Speed{50, 2}, Speed{75, 4}, Speed{100, 1}}) {
    std::ofstream("s.ini") << "speed = " << speed.percent << "\n";
    for (const Press& press : presses) {
      for (int k = 0; k < speed.cycle; ++k) {
        const int at = kPressedFrom + k;
        SCOPED_TRACE(testing::Message() << "speed " << speed.percent << ", " << press.line
                                        << " on frame " << at);
        HeadlessRunOptions options;
        options.mission = 0;
        options.frames = at + 10;
        options.settingsFile = "s.ini";
        options.script = "0 mouse 250 60\n" + std::to_string(at) + " " + press.line + "\n";
        const HeadlessRun run = RunHeadless(options);
        ASSERT_EQ(run.exitCode, 0) << run.error;
        int acted = 0;
        for (const SoundEvent& e : run.platform->SoundLog())
          if (e.id == press.sound) acted += e.frame >= at ? 1 : 100;
        EXPECT_EQ(acted, 1);
      }
    }
  }
}

TEST(SoundShares, TheMusicAndEveryEffectTakeTheirShareOfTheVolume) {
  test::CallLogPlatform p;
  Assets assets;
  assets.MusicSlot = 9;
  assets.sound[131] = 3;
  assets.sound[133] = 4;
  SetSoundShares(p, assets, 100, 100);
  EXPECT_TRUE(p.calls.empty()) << "the full shares change nothing";
  SetSoundShares(p, assets, 50, 100);
  SetSoundShares(p, assets, 50, 0);
  const std::vector<std::string> expected = {"SetSoundVolume 75 9", "SetSoundVolume 0 3",
                                             "SetSoundVolume 0 4"};
  EXPECT_EQ(p.calls, expected);
  p.calls.clear();
  p.nextHandle = 10;
  StartMusic(p, assets, 145);
  EXPECT_TRUE(p.Called("SetSoundVolume 75 10")) << "a new piece keeps the music's share";
}

}  // namespace
}  // namespace gh
