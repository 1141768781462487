// The sounds the build synthesises: every effect and piece of music the game
// plays must be there, load in the mixer, be audible without clipping, keep
// to its role's length and level, and the music must loop without a seam.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/asset_catalogue.h"

namespace {

enum class Role { Effect, Tick };

struct EffectCase {
  std::string file;
  Role role;
};

std::string FileOf(int id) { return id == 0 ? "Sor.wav" : "sound-" + std::to_string(id) + ".wav"; }

// Every effect of the catalogue; the pointer ticks are kept soft because they
// repeat on every move.
std::vector<EffectCase> EffectCases() {
  std::vector<EffectCase> cases;
  for (const gh::CatalogueSound& s : gh::SoundCatalogue())
    if (s.level != gh::SoundLevel::Music)
      cases.push_back({FileOf(s.id), s.level == gh::SoundLevel::Effect ? Role::Effect : Role::Tick});
  return cases;
}

// The music of the catalogue: title and base, battle, and the victory file
// read from the working directory.
std::vector<std::string> MusicFiles() {
  std::vector<std::string> files;
  for (const gh::CatalogueSound& s : gh::SoundCatalogue())
    if (s.level == gh::SoundLevel::Music) files.push_back(FileOf(s.id));
  return files;
}

const std::vector<EffectCase> kEffects = EffectCases();
const std::vector<std::string> kMusic = MusicFiles();

constexpr int kRate = 44100;

struct Wave {
  bool parsed = false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
  double Seconds() const { return double(samples.size()) / kRate; }
};

std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + std::size_t(i)];
  return v;
}

// Walks the RIFF chunks for "fmt " and "data"; anything malformed leaves
// `parsed` false.
Wave ReadWave(const std::string& path) {
  Wave w;
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return w;
  bool haveFormat = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
    const std::size_t size = Le(b, at + 4, 4);
    if (at + 8 + size > b.size()) return w;
    if (id == "fmt " && size >= 16) {
      w.format = int(Le(b, at + 8, 2));
      w.channels = int(Le(b, at + 10, 2));
      w.rate = int(Le(b, at + 12, 4));
      w.bits = int(Le(b, at + 22, 2));
      haveFormat = true;
    } else if (id == "data") {
      for (std::size_t i = 0; i + 1 < size; i += 2)
        w.samples.push_back(std::int16_t(Le(b, at + 8 + i, 2)));
      haveData = true;
    }
    at += 8 + size + (size & 1);
  }
  w.parsed = haveFormat && haveData;
  return w;
}

std::string PathOf(const std::string& file) { return std::string(GH_ASSET_DIR) + "/" + file; }

double Db(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

double RmsDb(const Wave& w, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += double(w.samples[i]) * w.samples[i];
  return Db(std::sqrt(sum / double(count)) / 32768.0);
}

// How loud the loudest 50 ms is: what the ear judges a short sound by.
double LoudestDb(const Wave& w) {
  const std::size_t window = std::min<std::size_t>(kRate / 20, w.samples.size());
  double best = -200;
  for (std::size_t at = 0; at + window <= w.samples.size(); at += window / 4)
    best = std::max(best, RmsDb(w, at, window));
  return best;
}

int PeakOf(const Wave& w) {
  int peak = 0;
  for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// The file exists, is 16-bit mono PCM at the mixer's rate, is not clipped,
// and SDL_mixer loads it without resampling.
void ExpectPlayableWave(const std::string& file, const Wave& w) {
  ASSERT_TRUE(w.parsed) << file << " is missing or not WAVE data";
  ASSERT_FALSE(w.samples.empty()) << file;
  EXPECT_EQ(w.format, 1) << file;  // PCM
  EXPECT_EQ(w.channels, 1) << file;
  EXPECT_EQ(w.bits, 16) << file;
  EXPECT_EQ(w.rate, kRate) << file;
  EXPECT_LT(PeakOf(w), 32767) << file << " clips";
  EXPECT_GT(RmsDb(w, 0, w.samples.size()), -40.0) << file << " is next to silent";

  Mix_Chunk* chunk = Mix_LoadWAV(PathOf(file).c_str());
  ASSERT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // At the mixer's own rate the chunk is exactly the samples, widened to the
  // device's channels: nothing was resampled.
  EXPECT_EQ(rate, kRate);
  EXPECT_EQ(chunk->alen, Uint32(w.samples.size() * std::size_t(channels) * 2)) << file;
  Mix_FreeChunk(chunk);
}

class MixerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_Quit();
  }
};

class EffectFileTest : public MixerTest, public testing::WithParamInterface<EffectCase> {};

TEST_P(EffectFileTest, IsPlayableShortAndAtItsLevel) {
  const Wave w = ReadWave(PathOf(GetParam().file));
  ExpectPlayableWave(GetParam().file, w);
  if (HasFatalFailure()) return;
  EXPECT_LT(w.Seconds(), 1.5);
  const double peak = Db(PeakOf(w) / 32768.0);
  if (GetParam().role == Role::Effect) {
    EXPECT_NEAR(peak, -3.0, 1.0);
  } else {
    EXPECT_LT(w.Seconds(), 0.15);
    EXPECT_LT(peak, -8.0) << "a pointer tick should be soft";
    EXPECT_GT(peak, -24.0) << "a pointer tick should still be heard";
  }
}

TEST_P(EffectFileTest, ReachesItsBodyAtOnce) {
  // A replay restarts an effect, so whatever it is must be there within its
  // first few hundredths of a second, not after a swell.
  const Wave w = ReadWave(PathOf(GetParam().file));
  ASSERT_TRUE(w.parsed) << GetParam().file;
  const int peak = PeakOf(w);
  const auto first = std::find_if(w.samples.begin(), w.samples.end(),
                                  [&](std::int16_t s) { return std::abs(int(s)) * 4 >= peak; });
  EXPECT_LT(double(first - w.samples.begin()) / kRate, 0.03);
}

std::string CaseName(std::string file) {
  file = file.substr(0, file.find('.'));
  std::replace(file.begin(), file.end(), '-', '_');
  return file;
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, EffectFileTest, testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<EffectCase>& info) {
                           return CaseName(info.param.file);
                         });

class MusicFileTest : public MixerTest, public testing::WithParamInterface<std::string> {};

TEST_P(MusicFileTest, IsPlayableAndOfAPiecesLength) {
  const Wave w = ReadWave(PathOf(GetParam()));
  ExpectPlayableWave(GetParam(), w);
  if (HasFatalFailure()) return;
  EXPECT_GE(w.Seconds(), 30.0);
  EXPECT_LE(w.Seconds(), 90.0);
}

TEST_P(MusicFileTest, LoopsWithoutAGapOrAClick) {
  const Wave w = ReadWave(PathOf(GetParam()));
  ASSERT_TRUE(w.parsed) << GetParam();
  ASSERT_GT(w.samples.size(), std::size_t(kRate));
  const std::size_t n = w.samples.size();
  auto largestStep = [&](std::size_t from, std::size_t to) {
    int largest = 0;
    for (std::size_t i = from + 1; i < to; ++i)
      largest = std::max(largest, std::abs(w.samples[i] - w.samples[i - 1]));
    return largest;
  };
  const int seam = std::abs(w.samples.front() - w.samples.back());
  EXPECT_LE(seam, largestStep(0, n)) << "the seam is the worst jump in the piece";
  // Played on, the end must run into the start as it runs along itself: a
  // file cut short, or a tail that never wrapped, jumps by far more than the
  // waveform moves in its last two milliseconds.
  const std::size_t lastMs = kRate / 500;
  EXPECT_LE(seam, std::max(2 * largestStep(n - lastMs, n), 64)) << "a click at the seam";
  // No silence either side of the seam.
  const std::size_t edge = kRate / 20;
  EXPECT_GT(RmsDb(w, 0, edge), -40.0) << "silent start";
  EXPECT_GT(RmsDb(w, w.samples.size() - edge, edge), -40.0) << "silent end";
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, MusicFileTest, testing::ValuesIn(kMusic),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return CaseName(info.param);
                         });

TEST(SoundMix, MusicAtItsPlayingVolumeSitsUnderTheEffects) {
  // Music plays at 150 of 255, effects at full volume. The loudest moment of
  // each piece must stay under a typical effect's loudest moment.
  std::vector<double> effects;
  for (const EffectCase& c : kEffects) {
    if (c.role != Role::Effect) continue;
    const Wave w = ReadWave(PathOf(c.file));
    ASSERT_TRUE(w.parsed) << c.file;
    effects.push_back(LoudestDb(w));
  }
  std::sort(effects.begin(), effects.end());
  const double typicalEffect = effects[effects.size() / 2];
  const double musicVolume = Db(150.0 / 255.0);
  for (const std::string& file : kMusic) {
    const Wave w = ReadWave(PathOf(file));
    ASSERT_TRUE(w.parsed) << file;
    EXPECT_LT(LoudestDb(w) + musicVolume, typicalEffect - 3.0) << file;
  }
}

}  // namespace
