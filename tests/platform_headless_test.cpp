// The headless runner: its virtual clock, frames and quit, scripted keys and
// buttons, the sound log, screenshots and state requests, and the seeded
// random generator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "platform/backends.h"
#include "platform/platform.h"

namespace gh {
namespace {

namespace fs = std::filesystem;

// Runs the headless backend on short scripts and reads back its clock, input answers, logs and
// requests. ScriptedRun parses the script text and builds a backend on it, while TempDir gives a
// test its own folder for sound files and screenshots. PumpMessages opens a frame and makes that
// frame's script lines take effect, so a test pumps first, then asks, then presents.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name plus process id keeps tests running side by side out of each other's folders.
    // Clearing the folder first drops anything left by an earlier process with the same id.
    path_ = fs::temp_directory_path() /
            ("gh_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  // Returns a temporary string, so a c_str() taken from it is good only within the same full
  // expression, as in the LoadSoundFile calls below.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// The backend is given the address of script. Members are destroyed in reverse order, so script
// must stay declared before p to outlive it.
struct ScriptedRun {
  Script script;
  std::unique_ptr<Backend> p;
  explicit ScriptedRun(const std::string& text, int frames = 100, std::uint64_t seed = 1) {
    std::string error;
    // A constructor cannot use the ASSERT macros, so a bad script is reported here and the test
    // carries on.
    EXPECT_TRUE(ParseScript(text, "test", script, error)) << error;
    p = CreateHeadlessPlatform(HeadlessOptions{frames, &script, seed, nullptr});
  }
};

TEST(Headless, ClockAdvances16MsAFrameAndSleepingOnlyMovesIt) {
  ScriptedRun run("");
  Backend& p = *run.p;
  EXPECT_EQ(p.NowMs(), 0);
  for (int f = 0; f < 3; ++f) {
    p.PumpMessages();
    p.Present();
  }
  // Three frames of 16 ms make 48. The sleep of 5 gives 53, and negative or zero sleeps must not
  // move the clock back or forward.
  EXPECT_EQ(p.NowMs(), 48);
  p.SleepMs(5);
  EXPECT_EQ(p.NowMs(), 53);
  p.SleepMs(-7);
  p.SleepMs(0);
  EXPECT_EQ(p.NowMs(), 53);
  p.SleepMs(100000);  // an hour of sleep costs nothing
  EXPECT_EQ(p.NowMs(), 100053);
}

TEST(Headless, FramesRunZeroToNMinusOneOrUntilTheScriptQuits) {
  struct Case {
    int frames;
    const char* script;
    int passes;  // PumpMessages answers 0 this many times
  } cases[] = {{3, "", 3}, {0, "", 0}, {10, "4 quit", 4}, {10, "12 quit", 10}};
  // Whichever comes first ends the run: "4 quit" lets frames 0 to 3 pass, while "12 quit" lies
  // beyond the limit of 10 and never comes into play.
  for (const Case& c : cases) {
    ScriptedRun run(c.script, c.frames);
    int passes = 0;
    while (run.p->PumpMessages() == 0) {
      EXPECT_EQ(run.p->CurrentFrame(), passes);
      run.p->Present();
      ++passes;
      // Stops the test if the backend never quits, instead of looping for ever.
      ASSERT_LT(passes, 50);
    }
    EXPECT_EQ(passes, c.passes) << c.frames << " " << c.script;
  }
}

TEST(Headless, ScriptedKeysAnswerOneAndButtonsUseTheirBits) {
  // The tap at frame 3 holds Shift for two frames, 3 and 4, and it is up again at 5. At frame 2
  // right goes down as left goes up, so the buttons change from bit 1 to bit 2 with no frame
  // showing both.
  ScriptedRun run("0 mouse 100 50\n0 down W\n1 down left\n2 down right\n2 up left\n3 up W\n3 up right\n"
          "3 tap Shift 2\n");
  Backend& p = *run.p;
  struct Frame {
    int w, shift, buttons, x, y;
  } frames[] = {{1, 0, 0, 100, 50}, {1, 0, 1, 100, 50}, {1, 0, 2, 100, 50},
                {0, 1, 0, 100, 50}, {0, 1, 0, 100, 50}, {0, 0, 0, 100, 50}};
  for (int f = 0; f < 6; ++f) {
    ASSERT_EQ(p.PumpMessages(), 0);
    EXPECT_EQ(p.IsKeyDown(Key::W), frames[f].w) << f;
    EXPECT_EQ(p.IsKeyDown(Key::LShift), frames[f].shift) << f;
    EXPECT_EQ(p.IsKeyDown(Key::A), 0) << f;
    EXPECT_EQ(p.MouseButtons(), frames[f].buttons) << f;
    // Starting at -1, which no frame expects, shows up a call that leaves the position unwritten.
    int x = -1, y = -1;
    p.MousePosition(&x, &y);
    EXPECT_EQ(x, frames[f].x);
    EXPECT_EQ(y, frames[f].y);
    p.Present();
  }
}

TEST(Headless, SoundLogRecordsFrameAndResourceOfEveryValidPlay) {
  TempDir dir;
  ScriptedRun run("");
  Backend& p = *run.p;
  const int bolt = p.LoadSoundResource(108, "WAVE");
  const int title = p.LoadSoundResource(144, "WAVE");
  ASSERT_NE(bolt, kInvalidHandle);
  ASSERT_NE(title, kInvalidHandle);
  EXPECT_NE(bolt, title);
  EXPECT_EQ(p.LoadSoundResource(9999, "WAVE"), kInvalidHandle);
  // The id and the type must both match: 108 loads as a WAVE above but not as a BMP.
  EXPECT_EQ(p.LoadSoundResource(108, "BMP"), kInvalidHandle);
  EXPECT_EQ(p.LoadSoundResource(112, "WAVE"), kInvalidHandle);  // a sheet, not a sound

  // A WAVE file on disk, a file that is not one, and no file at all.
  {
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 38, 0, 0, 0, 'W', 'A', 'V', 'E',
                                 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0,
                                 'd', 'a', 't', 'a', 2, 0, 0, 0, 0, 0};
    std::ofstream(dir / "Sor.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav), sizeof wav);
    std::ofstream(dir / "bad.wav") << "not a sound";
  }
  const int victory = p.LoadSoundFile((dir / "Sor.wav").c_str(), 3, -1);
  ASSERT_NE(victory, kInvalidHandle);
  EXPECT_EQ(p.LoadSoundFile((dir / "bad.wav").c_str(), 3, -1), kInvalidHandle);
  EXPECT_EQ(p.LoadSoundFile((dir / "missing.wav").c_str(), 3, -1), kInvalidHandle);

  p.SetSoundVolume(150, title);
  p.PlaySound(title, 3, 1);  // start-up music, before the first pass
  p.PumpMessages();
  p.PlaySound(bolt, 1, 1);
  // Plays on the invalid handle and on a number never handed out must leave no trace in either
  // log.
  p.PlaySound(kInvalidHandle, 1, 1);
  p.PlaySound(12345, 1, 1);
  p.SetSoundVolume(100, kInvalidHandle);
  // Pumping twice without presenting still moves from frame 0 to frame 2, which is the frame the
  // later plays are logged under.
  p.PumpMessages();
  p.PumpMessages();
  p.PlaySound(bolt, 1, 1);
  p.PlaySound(bolt, 1, 1);  // a restart is a second play
  p.FreeSound(title);
  p.PlaySound(title, 3, 1);  // freed: nothing
  p.PlaySound(victory, 3, 1);

  auto pairs = [](const std::vector<SoundEvent>& log) {
    std::vector<std::pair<int, int>> out;
    for (const SoundEvent& e : log) out.emplace_back(e.frame, e.id);
    return out;
  };
  // Plays made with 1 as second argument appear in this log and those made with 3 in the music
  // log. The sound loaded from a file has no resource id and is logged as 0.
  EXPECT_EQ(pairs(p.SoundLog()), (std::vector<std::pair<int, int>>{{0, 108}, {2, 108}, {2, 108}}));
  EXPECT_EQ(pairs(p.MusicLog()), (std::vector<std::pair<int, int>>{{0, 144}, {2, 0}}));
}

TEST(Headless, ShotsAndStateRequestsComeAtTheirFrame) {
  TempDir dir;
  ScriptedRun run("1 shot " + (dir / "one.png") + "\n1 state " + (dir / "a.json") + "\n1 state " +
          (dir / "b.json") + "\n2 shot " + (dir / "two.png") + "\n");
  Backend& p = *run.p;

  p.PumpMessages();  // frame 0
  EXPECT_TRUE(p.TakeShotRequests().empty());
  EXPECT_TRUE(p.TakeStateRequests().empty());
  p.Present();

  p.PumpMessages();  // frame 1
  p.DrawBox(0, 0, 10, 10, 0xFFFFFF, 1);
  EXPECT_EQ(p.TakeShotRequests(), (std::vector<std::string>{dir / "one.png"}));
  EXPECT_TRUE(p.TakeShotRequests().empty());  // handed out once
  // Taking a request only hands over the path; writing the picture is the caller's job. That is
  // why two.png below is asked for but never saved.
  ASSERT_TRUE(p.SaveScreenshot(dir / "one.png"));
  p.Present();
  // Both requests for frame 1 come in one call, in script order, and are still waiting after
  // Present.
  EXPECT_EQ(p.TakeStateRequests(), (std::vector<std::string>{dir / "a.json", dir / "b.json"}));
  EXPECT_TRUE(p.TakeStateRequests().empty());

  // A PNG of 320 x 240.
  std::ifstream png(dir / "one.png", std::ios::binary);
  // The signature takes 8 bytes, then come the first chunk's length and type, 4 each, so width
  // sits at byte 16 and height at 20. Both are stored high byte first: 320 is 0, 0, 1, 64.
  unsigned char head[24] = {};
  png.read(reinterpret_cast<char*>(head), sizeof head);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, head));
  EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), kScreenWidth);
  EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), kScreenHeight);

  p.PumpMessages();  // frame 2
  EXPECT_EQ(p.TakeShotRequests(), (std::vector<std::string>{dir / "two.png"}));
  EXPECT_FALSE(p.SaveScreenshot(dir / "no/such/dir/x.png"));
}

TEST(Headless, RandomIsInclusiveAndFollowsTheSeed) {
  ScriptedRun a("", 1, 42), b("", 1, 42), c("", 1, 43);
  EXPECT_EQ(a.p->Random(0), 0);
  EXPECT_EQ(a.p->Random(-5), 0);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int r = a.p->Random(6);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 6);
    seen.insert(r);
  }
  // Random(6) has seven possible answers, 0 to 6. Over 2000 draws the chance of missing one is
  // negligible.
  EXPECT_EQ(seen.size(), 7u);  // both ends come up
  // Brings b level with a before their sequences are compared. The earlier Random(0) and
  // Random(-5) calls are not repeated on b, so they must not use up a draw.
  for (int i = 0; i < 2000; ++i) b.p->Random(6);
  std::vector<int> sameA, sameB, other;
  for (int i = 0; i < 50; ++i) {
    sameA.push_back(a.p->Random(1000000));
    sameB.push_back(b.p->Random(1000000));
    other.push_back(c.p->Random(1000000));
  }
  EXPECT_EQ(sameA, sameB);
  EXPECT_NE(sameA, other);
  // An inclusive range up to the largest int has 2147483648 values, one more than an int can
  // count, so a size worked out as max + 1 in int would overflow.
  for (int i = 0; i < 100; ++i) {
    const int r = a.p->Random(2147483647);
    ASSERT_GE(r, 0);
  }
}

}  // namespace
}  // namespace gh
