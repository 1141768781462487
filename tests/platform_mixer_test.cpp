// The game's own mix: the busiest moment the game's sounds can make stays
// under full scale, a mix that is not loud passes the limiter unchanged (only
// raised to the game's level and delayed by the look-ahead), a loud stretch is
// held under the ceiling and let go after it, and a battle rendered offline
// through the headless runner is heard and never clips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "app/asset_catalogue.h"
#include "app/headless_run.h"
#include "platform/common/mixer.h"
#include "platform/common/resources.h"

namespace gh {
namespace {

std::vector<std::int16_t> Sine(double db, double seconds, double hz = 440) {
  std::vector<std::int16_t> frames;
  const double amplitude = DbToGain(db) * 32767;
  for (int i = 0; i < int(seconds * kMixRate); ++i) {
    const auto s = std::int16_t(std::lrint(amplitude * std::sin(2 * std::numbers::pi * hz * i / kMixRate)));
    frames.push_back(s);
    frames.push_back(s);
  }
  return frames;
}

std::vector<std::int16_t> Render(Mixer& mixer, double seconds) {
  std::vector<std::int16_t> out(2 * std::size_t(seconds * kMixRate));
  mixer.Mix(out.data(), int(out.size() / 2));
  return out;
}

const int kCeiling = int(DbToGain(-1.0) * 32768);

// The game's sounds in the mix's format, every effect and the battle music.
struct GameSounds {
  std::vector<std::vector<std::int16_t>> effects;
  std::vector<std::int16_t> battleMusic;
  GameSounds() {
    for (const CatalogueSound& s : SoundCatalogue()) {
      ResourceBytes bytes;
      if (!FindResource(s.id, ResourceType::Wave, bytes)) continue;
      std::vector<std::int16_t> frames = DecodeWaveToStereo(bytes.data, bytes.size);
      if (s.level != SoundLevel::Music) effects.push_back(std::move(frames));
      else if (s.load == AssetLoad::WhenPlayed) battleMusic = std::move(frames);
    }
  }
};

// The battle music at its volume, and every effect started at once and then
// restarted in turn every 20 ms, as a crowd of monsters, bolts and hits would.
MixMeter DenseMoment(const GameSounds& sounds, bool limiting) {
  Mixer mixer;
  mixer.SetLimiting(limiting);
  mixer.Start(0, sounds.battleMusic, true, 150);
  for (std::size_t i = 0; i < sounds.effects.size(); ++i) mixer.Start(int(i) + 1, sounds.effects[i], false, 255);
  MixMeter meter;
  for (int step = 0; step < 150; ++step) {
    meter.Add(Render(mixer, 0.02));
    const std::size_t i = std::size_t(step) % sounds.effects.size();
    mixer.Start(int(i) + 1, sounds.effects[i], false, 255);
  }
  return meter;
}

TEST(Mix, ManyEffectsAtOnceOverTheMusicStayUnderFullScale) {
  const GameSounds sounds;
  ASSERT_GT(sounds.effects.size(), 10u);
  ASSERT_FALSE(sounds.battleMusic.empty());
  // The moment is dense enough that a plain sum clips...
  ASSERT_GT(DenseMoment(sounds, false).ClippedSamples(), 0);
  // ...and the game's mix does not.
  const MixMeter limited = DenseMoment(sounds, true);
  EXPECT_EQ(limited.ClippedSamples(), 0);
  EXPECT_LE(limited.PeakDb(), -1.0);
  EXPECT_GT(limited.RmsDb(), -20.0) << "the limiter must not simply turn the moment down";
}

TEST(Mix, AQuietMixIsOnlyRaisedToTheGamesLevelAndDelayed) {
  const std::vector<std::int16_t> tone = Sine(-20, 0.5);
  for (int master : {100, 50}) {
    Mixer mixer;
    mixer.SetMaster(master);
    mixer.Start(3, tone, false, 255);
    const std::vector<std::int16_t> out = Render(mixer, 0.5);
    const double gain = DbToGain(kMixLevelDb) * master / 100;
    const std::size_t delay = 2 * (Limiter::kLookAhead - 1);
    for (std::size_t i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0) << i;
    for (std::size_t i = delay; i < out.size(); ++i)
      ASSERT_NEAR(out[i], tone[i - delay] * gain, 1.0) << "master " << master << ", sample " << i;
  }
}

TEST(Mix, ALoudStretchIsHeldUnderTheCeilingAndLetGoAfterIt) {
  // A quiet tone throughout; four full-scale bursts on top for a quarter second.
  const std::vector<std::int16_t> quiet = Sine(-20, 2.0, 300);
  const std::vector<std::int16_t> burst = Sine(0, 0.25, 700);
  Mixer mixer;
  mixer.Start(0, quiet, false, 255);
  for (int v = 1; v <= 4; ++v) mixer.Start(v, burst, false, 255);
  const std::vector<std::int16_t> out = Render(mixer, 2.0);
  int peak = 0;
  for (std::int16_t s : out) peak = std::max(peak, std::abs(int(s)));
  EXPECT_LE(peak, kCeiling);
  EXPECT_GT(peak, kCeiling * 9 / 10) << "the burst is held at the ceiling, not far under it";
  // A second after the burst the quiet tone is back at its own level.
  const std::size_t delay = 2 * (Limiter::kLookAhead - 1);
  const double gain = DbToGain(kMixLevelDb);
  for (std::size_t i = 2 * std::size_t(1.25 * kMixRate); i < out.size(); ++i)
    ASSERT_NEAR(out[i], quiet[i - delay] * gain, 2.0) << i;
}

TEST(Mix, ABattleRenderedOfflineIsHeardAndNeverClips) {
  HeadlessRunOptions options;
  options.mission = 0;
  options.autopilot = true;
  options.frames = 1500;
  options.volume = 100;
  MixMeter meter;
  long frames = 0;
  options.mixed = [&](std::span<const std::int16_t> mix) {
    meter.Add(mix);
    ++frames;
  };
  const HeadlessRun run = RunHeadless(options);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_GE(frames, 1499);
  EXPECT_EQ(meter.Samples(), frames * 2 * kMixFramesPerGameFrame);
  EXPECT_EQ(meter.ClippedSamples(), 0);
  EXPECT_LE(meter.PeakDb(), -1.0);
  EXPECT_GT(meter.RmsDb(), -26.0) << "the battle's music and effects are heard";
  EXPECT_LT(meter.RmsDb(), -12.0);
}

TEST(Mix, OnlyTheMixsOwnWaveFormatIsDecoded) {
  auto wave = [](int format, int channels, int rate, int bits, std::vector<std::int16_t> samples) {
    std::vector<unsigned char> b;
    auto put = [&](std::uint32_t v, int n) {
      for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    put(36 + 2 * std::uint32_t(samples.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(std::uint32_t(format), 2);
    put(std::uint32_t(channels), 2);
    put(std::uint32_t(rate), 4);
    put(std::uint32_t(rate * channels * bits / 8), 4);
    put(std::uint32_t(channels * bits / 8), 2);
    put(std::uint32_t(bits), 2);
    tag("data");
    put(2 * std::uint32_t(samples.size()), 4);
    for (std::int16_t s : samples) put(std::uint16_t(s), 2);
    return DecodeWaveToStereo(b.data(), b.size());
  };
  using V = std::vector<std::int16_t>;
  EXPECT_EQ(wave(1, 1, 44100, 16, {5, -7}), (V{5, 5, -7, -7}));
  EXPECT_EQ(wave(1, 2, 44100, 16, {5, -7, 9, 1}), (V{5, -7, 9, 1}));
  EXPECT_EQ(wave(1, 1, 22050, 16, {5, -7}), V{});
  EXPECT_EQ(wave(1, 1, 44100, 8, {5, -7}), V{});
  EXPECT_EQ(wave(3, 1, 44100, 16, {5, -7}), V{});
  const unsigned char notWave[16] = {'R', 'I', 'F', 'X'};
  EXPECT_EQ(DecodeWaveToStereo(notWave, sizeof notWave), V{});
}

}  // namespace
}  // namespace gh
