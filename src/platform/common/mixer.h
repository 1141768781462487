// The game's own mix. Every sound handle is a voice; the voices are summed in
// floating point, raised to the game's level and passed through a look-ahead
// limiter, so the output never reaches full scale however many sounds play at
// once. The window backend plays it; the headless runner renders it offline
// for the developers' mix meter; both hear the same samples.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gh {

constexpr int kMixRate = 44100;
constexpr int kMixFramesPerGameFrame = kMixRate / 60;

// The loudest a mixed sample may be: 1.1 dB under full scale, so that a peak
// stays at or under -1 dBFS after rounding.
constexpr double kMixCeilingDb = -1.1;
// How far the whole mix is raised before the limiter, so that a battle sits
// near -18 dBFS RMS at full volume.
constexpr double kMixLevelDb = 2.0;

double DbToGain(double db);
double GainToDb(double gain);

// Holds the output under a ceiling without clipping a wave: the gain falls
// smoothly over the look-ahead before a loud sample arrives and rises again
// slowly after it, and the output is delayed by the look-ahead.
class Limiter {
 public:
  static constexpr int kLookAhead = 64;  // frames, 1.5 ms at 44100 Hz

  explicit Limiter(double ceiling);
  // `stereo` holds `frames` interleaved left/right samples on a scale where
  // 1.0 is full scale; they are limited in place, `kLookAhead` frames late.
  void Process(float* stereo, int frames);

 private:
  float ceiling_;
  float release_;
  // The last kLookAhead frames of input (delay line), of gains each frame
  // needs, and of their running minimum, each a ring of the look-ahead.
  std::array<float, 2 * kLookAhead> delayed_{};
  std::array<float, kLookAhead> needed_{};
  std::array<float, kLookAhead> held_{};
  double heldSum_ = kLookAhead;
  int at_ = 0;
  float gain_ = 1;
};

// A sound in the mix's own format: 16-bit stereo frames at kMixRate,
// interleaved left/right.
using StereoFrames = std::span<const std::int16_t>;

// Mono or stereo 16-bit PCM at kMixRate from a RIFF WAVE, as stereo frames;
// empty for any other WAVE (the headless mix leaves such a sound silent).
std::vector<std::int16_t> DecodeWaveToStereo(const unsigned char* data, std::size_t size);

class Mixer {
 public:
  static constexpr int kVoices = 64;

  Mixer();
  // Starts `sound` on `voice` from its beginning (the voice's sound before
  // stops); its bytes must stay until the voice is stopped or restarted.
  void Start(int voice, StereoFrames sound, bool loop, int volume);
  void Stop(int voice);
  void SetVolume(int voice, int volume);  // 0..255, as SetSoundVolume
  void SetMaster(int percent);            // 0..100
  // Without limiting the voices are summed at unit gain and clipped to full
  // scale, as a bare mixer does; the mix meter compares the two.
  void SetLimiting(bool limiting) { limiting_ = limiting; }
  // The next `frames` frames of the mix, interleaved left/right.
  void Mix(std::int16_t* out, int frames);

 private:
  struct Voice {
    StereoFrames sound;
    std::size_t at = 0;  // in samples
    bool loop = false;
    bool playing = false;
    float gain = 1;
  };
  std::array<Voice, kVoices> voices_{};
  float master_ = 1;
  bool limiting_ = true;
  Limiter limiter_;
  std::vector<float> sum_;
};

// Peak, loudness and clipping of a stretch of mixed output.
class MixMeter {
 public:
  void Add(std::span<const std::int16_t> stereo);
  double PeakDb() const;
  double RmsDb() const;
  // The loudest one-second stretch, and how many seconds peak above -1 dBFS.
  double LoudestSecondRmsDb() const;
  long SecondsOverMinusOneDb() const { return hotSeconds_; }
  long ClippedSamples() const { return clipped_; }  // samples at full scale
  long Samples() const { return samples_; }

 private:
  void EndSecond();
  int peak_ = 0;
  double sumSquares_ = 0;
  long samples_ = 0;
  long clipped_ = 0;
  double secondSquares_ = 0;
  int secondPeak_ = 0;
  long secondSamples_ = 0;
  double loudestSecond_ = 0;
  long hotSeconds_ = 0;
};

}  // namespace gh
