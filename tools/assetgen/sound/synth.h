// The effect synthesiser: one oscillator with pitch movement, an envelope and
// two swept filters, rendered to floating-point samples at kSampleRate. An
// effect is a few of these layered; music instruments reuse the same parts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace assetgen::synth {

// xorshift32: the same noise in every build, whatever the platform's rand().
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
  // Uniform in [-1, 1).
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

enum class Wave { Square, Saw, Triangle, Sine, Noise };

// A phase-accumulating oscillator. Square and saw have their edges smoothed
// (polyBLEP) so high notes do not fold back into a hiss of aliases. Noise is
// sample-and-hold: a new random value every half period, so its "pitch" sets
// how bright it is; at 22050 Hz and above it is white.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, std::uint32_t seed = 1, double phase = 0)
      : wave_(wave), phase_(phase), noise_(seed) {}
  double Next(double hz, double duty = 0.5);

 private:
  Wave wave_;
  double phase_;
  Noise noise_;
  double held_ = 0;
};

// A two-pole state-variable filter in its zero-delay form, stable for any
// cutoff and cheap to sweep.
class Filter {
 public:
  // `resonance` 0 (none) .. 0.95 (ringing).
  void Set(double hz, double resonance);
  struct Out {
    double low, band, high;
  };
  Out Process(double x);

 private:
  double k_ = 2, a1_ = 0, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0;
};

// Attack, sustain (with an optional punch that starts louder and settles) and
// decay, each in seconds; `curve` > 1 makes the decay fall fast at first.
struct Envelope {
  double attack = 0.002, sustain = 0.0, decay = 0.1;
  double punch = 0.0;
  double curve = 1.0;
  double Length() const { return attack + sustain + decay; }
  double At(double t) const;
};

struct ArpStep {
  double at = 0;         // seconds after the (re)start
  double semitones = 0;  // offset from the start pitch from then on
};

// One layer of an effect, in the spirit of the classic parameterised
// retro-effect generators.
struct Layer {
  Wave wave = Wave::Square;
  double hz = 440;           // start pitch
  double slide = 0;          // octaves per second
  double slideAccel = 0;     // octaves per second, per second
  double minHz = 20, maxHz = 20000;
  double vibratoDepth = 0;   // semitones
  double vibratoHz = 0;
  double duty = 0.5;         // square only
  double dutySlide = 0;      // per second
  std::array<ArpStep, 4> arp{};
  int arpCount = 0;
  double repeat = 0;         // seconds: pitch, arpeggio and duty start over
  double tremoloDepth = 0;   // 0..1
  double tremoloHz = 0;
  Envelope env;
  double lowpass = 0;        // Hz, 0 for none
  double lowpassSweep = 0;   // octaves per second
  double lowpassAccel = 0;   // octaves per second, per second
  double lowpassRes = 0;
  double highpass = 0;       // Hz, 0 for none
  double highpassSweep = 0;
  double gain = 1;
  double at = 0;             // seconds into the effect this layer starts
  std::uint32_t seed = 1;

  Layer& Arp(double atSeconds, double semitones) {
    if (arpCount < int(arp.size())) arp[arpCount++] = {atSeconds, semitones};
    return *this;
  }
};

// Renders one layer from its start, for the length of its envelope.
std::vector<float> Render(const Layer& layer);
// Renders every layer at its offset and sums them.
std::vector<float> RenderEffect(const std::vector<Layer>& layers);

// Scales `mix` so its largest sample sits at `peakDb` dBFS, drops the inaudible
// tail and rounds to 16-bit. The first and last samples are brought to zero
// over a few samples so a start or a cut never clicks.
std::vector<std::int16_t> ToPcm(const std::vector<float>& mix, double peakDb);

double DbToGain(double db);

}  // namespace assetgen::synth
