/*
 * Decodes wave sounds to 16-bit stereo, mixes the playing voices into blocks of output and
 * measures the result. Voices are summed as floats, where 1.0 is full scale, so loud moments may
 * pass it until the limiter or the final clamp brings them back. Samples are interleaved left and
 * right throughout, so a count of frames is half a count of samples.
 */
#include "platform/common/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/common/little_endian.h"
#include "platform/common/wave_chunks.h"

namespace gh {

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
// The floor keeps silence finite: a gain of 0 reads as -180 dB.
double GainToDb(double gain) { return 20.0 * std::log10(std::max(gain, 1e-9)); }

// --- limiter ---------------------------------------------------------------------

namespace {
constexpr double kReleaseSeconds = 0.08;
}

// release_ is the share of the gap to full gain regained in one frame; over 80 ms that closes
// about 63 % of it.
Limiter::Limiter(double ceiling)
    : ceiling_(float(ceiling)),
      release_(float(1.0 - std::exp(-1.0 / (kReleaseSeconds * kMixRate)))) {
  needed_.fill(1);
  held_.fill(1);
}

// The gain a frame is given is the average, over the look-ahead, of the
// lowest gain any frame within the look-ahead needs. That average is at most
// what the loud frame needs by the time it comes out, and it moves over the
// whole look-ahead rather than in one step, so the wave is never cut.
void Limiter::Process(float* stereo, int frames) {
  for (int f = 0; f < frames; ++f) {
    float* frame = stereo + 2 * f;
    const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    // The gain that would bring this frame exactly to the ceiling: a peak of twice the ceiling
    // needs 0.5.
    needed_[std::size_t(at_)] = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    const float held = *std::min_element(needed_.begin(), needed_.end());
    // A running sum: the value leaving the slot is taken off as the new one goes in, so this must
    // come before held_ is overwritten.
    heldSum_ += double(held) - double(held_[std::size_t(at_)]);
    held_[std::size_t(at_)] = held;
    const float average = float(heldSum_ / kLookAhead);
    // The gain follows the average down at once but climbs back only at the release rate, so it
    // does not jump up after a peak.
    gain_ = std::min(average, gain_ + (1.0f - gain_) * release_);

    delayed_[std::size_t(2 * at_)] = frame[0];
    delayed_[std::size_t(2 * at_ + 1)] = frame[1];
    at_ = (at_ + 1) % kLookAhead;
    // The oldest frame of the delay line, kLookAhead - 1 frames ago.
    for (int c = 0; c < 2; ++c)
      frame[c] = std::clamp(delayed_[std::size_t(2 * at_ + c)] * gain_, -ceiling_, ceiling_);
  }
}

// --- decoding ----------------------------------------------------------------------

std::vector<std::int16_t> DecodeWaveToStereo(const unsigned char* data, std::size_t size) {
  // Stays empty for anything but 16-bit PCM, mono or stereo, at kMixRate; nothing is resampled.
  std::vector<std::int16_t> frames;
  if (!IsRiffWave(data, size)) return frames;
  int channels = 0;
  bool pcm16 = false;
  ForEachWaveChunk(data, size, [&](const WaveChunk& chunk) {
    if (chunk.Is("fmt ") && chunk.present >= 16) {
      channels = Le16(chunk.body + 2);
      pcm16 = Le16(chunk.body) == 1 && Le32(chunk.body + 4) == std::uint32_t(kMixRate) &&
              Le16(chunk.body + 14) == 16 && (channels == 1 || channels == 2);
      return true;
    }
    // Samples count only after a format that passed, so a data chunk ahead of its "fmt " is passed
    // over.
    if (!chunk.Is("data") || !pcm16) return true;
    const std::size_t count = chunk.present / 2;
    frames.reserve(channels == 1 ? 2 * count : count);
    for (std::size_t i = 0; i < count; ++i) {
      const auto s = std::int16_t(Le16(chunk.body + 2 * i));
      frames.push_back(s);
      if (channels == 1) frames.push_back(s);
    }
    // Stereo data cut off after a left sample loses it, so the result holds whole frames only.
    if (frames.size() % 2 != 0) frames.pop_back();
    return false;
  });
  return frames;
}

// --- mixer ---------------------------------------------------------------------------

namespace {
constexpr int kBlock = 1024;
}

Mixer::Mixer() : limiter_(DbToGain(kMixCeilingDb)), sum_(2 * kBlock) {}

void Mixer::Start(int voice, StereoFrames sound, bool loop, int volume) {
  if (voice < 0 || voice >= kVoices) return;
  Voice& v = voices_[std::size_t(voice)];
  v.sound = sound;
  v.at = 0;
  v.loop = loop;
  // Less than one frame never plays. Mix relies on this: a looping sound of size 0 would give runs
  // of 0 and its loop would not end.
  v.playing = sound.size() >= 2;
  v.gain = float(std::clamp(volume, 0, 255)) / 255.0f;
}

void Mixer::Stop(int voice) {
  if (voice >= 0 && voice < kVoices) voices_[std::size_t(voice)] = Voice{};
}

void Mixer::SetVolume(int voice, int volume) {
  if (voice >= 0 && voice < kVoices)
    voices_[std::size_t(voice)].gain = float(std::clamp(volume, 0, 255)) / 255.0f;
}

void Mixer::SetMaster(int percent) { master_ = float(std::clamp(percent, 0, 100)) / 100.0f; }

// Works in blocks of at most kBlock frames, the size of sum_, so any number of frames can be asked
// for. Voices and limiter carry their state from block to block.
void Mixer::Mix(std::int16_t* out, int frames) {
  const float level = limiting_ ? float(DbToGain(kMixLevelDb)) : 1.0f;
  while (frames > 0) {
    const int n = std::min(frames, kBlock);
    std::fill_n(sum_.begin(), 2 * n, 0.0f);
    for (Voice& v : voices_) {
      if (!v.playing) continue;
      const float gain = v.gain * master_ * level / 32768.0f;
      // In runs up to the sound's end, so the inner loop is a plain sum.
      for (std::size_t i = 0; i < std::size_t(2 * n) && v.playing;) {
        // The run ends with the block or the sound, whichever is first. With 2048 samples to fill
        // and 500 left in the sound, 500 are added; a looping voice then goes on from its start,
        // another stops.
        const std::size_t run = std::min(std::size_t(2 * n) - i, v.sound.size() - v.at);
        const std::int16_t* from = v.sound.data() + v.at;
        float* to = sum_.data() + i;
        for (std::size_t k = 0; k < run; ++k) to[k] += float(from[k]) * gain;
        i += run;
        v.at += run;
        if (v.at == v.sound.size()) {
          v.at = 0;
          v.playing = v.loop;
        }
      }
    }
    if (limiting_) limiter_.Process(sum_.data(), n);
    // Full scale, 1.0, becomes 32768 and is clamped to 32767. With limiting off, this clamp is
    // what holds an overloud sum in range.
    for (int i = 0; i < 2 * n; ++i)
      out[i] = std::int16_t(std::clamp(std::lrint(sum_[std::size_t(i)] * 32768.0f), -32768L, 32767L));
    out += 2 * n;
    frames -= n;
  }
}

// --- meter ------------------------------------------------------------------------

void MixMeter::Add(std::span<const std::int16_t> stereo) {
  for (std::int16_t s : stereo) {
    // Widened to int first, as the magnitude of -32768 does not fit 16 bits.
    const int level = std::abs(int(s));
    peak_ = std::max(peak_, level);
    secondPeak_ = std::max(secondPeak_, level);
    const double square = double(s) * double(s);
    sumSquares_ += square;
    secondSquares_ += square;
    if (s >= 32767 || s <= -32767) ++clipped_;
    ++samples_;
    // A second is 2 * kMixRate samples and may span several calls. One still unfinished counts in
    // the totals, but not in the loudest or hot seconds.
    if (++secondSamples_ == 2 * kMixRate) EndSecond();
  }
}

void MixMeter::EndSecond() {
  // Kept as a mean square; the root is taken only when it is read.
  loudestSecond_ = std::max(loudestSecond_, secondSquares_ / double(secondSamples_));
  // A second is hot when its peak passes -1 dB, a level of about 29204.
  if (secondPeak_ > int(DbToGain(-1.0) * 32768.0)) ++hotSeconds_;
  secondSquares_ = 0;
  secondPeak_ = 0;
  secondSamples_ = 0;
}

double MixMeter::PeakDb() const { return GainToDb(peak_ / 32768.0); }
double MixMeter::RmsDb() const {
  // With no samples yet this answers the -180 dB floor instead of dividing by zero.
  return samples_ == 0 ? GainToDb(0) : GainToDb(std::sqrt(sumSquares_ / double(samples_)) / 32768.0);
}
double MixMeter::LoudestSecondRmsDb() const { return GainToDb(std::sqrt(loudestSecond_) / 32768.0); }

}  // namespace gh
