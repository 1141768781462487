// The victory music is the player's own file: whatever is under its name
// (a pipe, an endless device, a huge or malformed file), the win is banked
// and saved, the game plays on, and a file that cannot play is said in one
// line naming it and the reason.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/save_record.h"
#include "platform/backends.h"
#include "support/file_text.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace gh {
namespace {

namespace fs = std::filesystem;

using VictoryMusic = test::InTempDir;

// The autopilot's campaign from an empty save has banked the win of 1-1 by then.
constexpr const char* kFramesToTheFirstWin = "800";

void Put32(std::string& out, std::uint32_t v) {
  for (int b = 0; b < 4; ++b) out += char(v >> (8 * b) & 0xFF);
}

// A WAV file's bytes: a format chunk as given and `samples` bytes of sound.
std::string Wave(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 std::size_t samples, bool withData = true) {
  std::string fmt, out = "RIFF";
  const std::uint16_t align = std::uint16_t(channels * bits / 8);
  for (const std::uint16_t v : {tag, channels}) fmt += char(v & 0xFF), fmt += char(v >> 8);
  Put32(fmt, rate);
  Put32(fmt, rate * align);
  for (const std::uint16_t v : {align, bits}) fmt += char(v & 0xFF), fmt += char(v >> 8);
  std::string body = "WAVEfmt ";
  Put32(body, std::uint32_t(fmt.size()));
  body += fmt;
  if (withData) {
    body += "data";
    Put32(body, std::uint32_t(samples));
    body += std::string(samples, '\0');
  }
  Put32(out, std::uint32_t(body.size()));
  return out + body;
}

// The file with one more format chunk after its sound, of 0 Hz: the sound
// keeps the format it came in.
std::string WithALateFormatOfNoRate(std::string wave) {
  wave += "fmt ";
  Put32(wave, 16);
  wave += std::string("\x01\x00\x02\x00", 4) + std::string(12, '\0');
  std::string size;
  Put32(size, std::uint32_t(wave.size() - 8));
  return wave.replace(4, 4, size);
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

int RunCampaign(std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"gloamhold", "--headless", "--autopilot", "--seed", "1",
                                   "--frames", kFramesToTheFirstWin, "--data-dir", "d",
                                   "--state", "s.json"};
  args.insert(args.end(), more.begin(), more.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return RunFromCommandLine(int(argv.size()), argv.data(), nullptr);
}

TEST_F(VictoryMusic, NothingUnderItsNameLosesTheWin) {
  const struct {
    const char* what;
    void (*make)();
    const char* said;  // "" when it plays
  } cases[] = {
      {"a pipe", [] { ASSERT_EQ(::mkfifo("d/Sor.wav", 0600), 0); }, "not a regular file"},
      {"an endless device", [] { fs::create_symlink("/dev/zero", "d/Sor.wav"); }, "not a regular file"},
      {"a folder", [] { fs::create_directory("d/Sor.wav"); }, "not a regular file"},
      {"a link to nothing", [] { fs::create_symlink("gone.wav", "d/Sor.wav"); },
       "a link to a file that is not there"},
      {"a file over 64 MB", [] { fs::resize_file((Write("d/Sor.wav", ""), "d/Sor.wav"), 65u << 20); },
       "over 64 MB"},
      {"3 Hz", [] { Write("d/Sor.wav", Wave(1, 1, 3, 16, 64)); },
       "3 Hz; only 8000 to 192000 Hz is played"},
      {"64-bit floats", [] { Write("d/Sor.wav", Wave(3, 1, 44100, 64, 64)); },
       "format 3 with 64-bit samples; only 8- to 32-bit PCM or 32-bit float is played"},
      {"six channels", [] { Write("d/Sor.wav", Wave(1, 6, 44100, 16, 120)); },
       "6 channels; only mono or stereo is played"},
      {"an hour at 8000 Hz", [] { Write("d/Sor.wav", Wave(1, 1, 8000, 8, 8000 * 3600)); },
       "longer than 10 minutes"},
      {"no sound in it", [] { Write("d/Sor.wav", Wave(1, 1, 44100, 16, 0, false)); },
       "no sound in it (no data chunk)"},
      {"not a WAV", [] { Write("d/Sor.wav", "ID3 an mp3, renamed"); }, "not a WAV file"},
      {"a good one", [] { Write("d/Sor.wav", Wave(1, 2, 22050, 16, 4000)); }, ""},
      {"a format of 0 Hz after its sound",
       [] { Write("d/Sor.wav", WithALateFormatOfNoRate(Wave(1, 2, 22050, 16, 4000))); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("d");
    fs::create_directory("d");
    c.make();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunCampaign(), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    SaveValues saved;
    ASSERT_EQ(ReadSaveRecord("d/gh_save.dat", saved), SaveRead::Read);
    EXPECT_EQ(saved.missionsCleared, 1);
    const std::string state = test::FileText("s.json");
    if (c.said[0] == '\0') {
      EXPECT_EQ(said, "");
      EXPECT_NE(state.find(",0]"), std::string::npos) << "the victory music played: " << state;
    } else {
      EXPECT_EQ(said, std::string("gloamhold: cannot play d/Sor.wav (") + c.said + ")\n");
    }
  }
}

// A file that is there but may not be read is said as such, not as missing.
TEST_F(VictoryMusic, AFileThatMayNotBeReadIsSaidSo) {
  fs::create_directory("d");
  Write("d/Sor.wav", Wave(1, 1, 44100, 16, 64));
  fs::permissions("d/Sor.wav", fs::perms::none);
  ::testing::internal::CaptureStderr();
  const int status = test::RunAsOrdinaryUser([] {
    const std::unique_ptr<Backend> p = CreateHeadlessPlatform({});
    return p->LoadSoundFile("d/Sor.wav", 3, -1) == kInvalidHandle ? 0 : 1;
  });
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(status, test::kCouldNotDropRoot);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(said, "gloamhold: cannot play d/Sor.wav (Permission denied)\n");
}

// No file at all is said once, at the win, where the game looked.
TEST_F(VictoryMusic, NoFileIsSaidAtTheWin) {
  fs::create_directory("d");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunCampaign(), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "gloamhold: no victory music: no Sor.wav to play in 'd'\n");
}

}  // namespace
}  // namespace gh
