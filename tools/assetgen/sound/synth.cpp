/*
 * Turns layer descriptions into 16-bit samples. Render drives one oscillator through the low-pass,
 * then the high-pass, then the envelope; RenderEffect adds the layers at their offsets, and ToPcm
 * scales the finished mix, so a layer's gain matters only relative to the others. The oscillator
 * and the filters carry state from one sample to the next, so they must be called once per output
 * sample, in time order, and a filter needs Set before its first Process.
 */
#include "sound/synth.h"

#include <algorithm>
#include <cmath>

#include "catalogue.h"

namespace assetgen::synth {

namespace {

constexpr double kRate = kSampleRate;
constexpr double kPi = 3.14159265358979323846;

// The polyBLEP correction for a unit step at phase 0 of a waveform that
// advances `dt` per sample.
double Blep(double t, double dt) {
  // Just after the step the correction climbs from -1 to 0, just before it from 0 to 1. At t = 0
  // it is -1, which puts a square's rising edge at 1 - 1 = 0, halfway. With dt 0 neither branch
  // runs, so nothing is divided by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

double Oscillator::Next(double hz, double duty) {
  const double dt = std::min(hz / kRate, 1.0);
  double v = 0;
  switch (wave_) {
    case Wave::Square: {
      duty = Clamp(duty, 0.05, 0.95);
      v = phase_ < duty ? 1.0 : -1.0;
      v += Blep(phase_, dt);
      // The phase counted from the falling edge: with duty 0.25 and phase 0.25 it is 1.0, which
      // wraps to 0, where Blep expects its step.
      double fall = phase_ + 1.0 - duty;
      if (fall >= 1.0) fall -= 1.0;
      v -= Blep(fall, dt);
      v -= 2.0 * duty - 1.0;  // no offset for narrow pulses
      break;
    }
    case Wave::Saw:
      v = 2.0 * phase_ - 1.0 - Blep(phase_, dt);
      break;
    case Wave::Triangle:
      v = 1.0 - 4.0 * std::fabs(phase_ - 0.5);
      break;
    case Wave::Sine:
      v = std::sin(2.0 * kPi * phase_);
      break;
    case Wave::Noise:
      // Still 0 until the first half period has passed, since the new value is drawn after this
      // one is taken.
      v = held_;
      break;
  }
  const double before = phase_;
  phase_ += dt;
  if (wave_ == Wave::Noise) {
    // A new value at each half period, or every sample when that is shorter.
    if (dt >= 0.5 || std::floor(phase_ * 2.0) != std::floor(before * 2.0)) held_ = noise_.Next();
  }
  if (phase_ >= 1.0) phase_ -= std::floor(phase_);
  return v;
}

void Filter::Set(double hz, double resonance) {
  // The upper limit keeps the angle below a quarter turn, where the tangent would run off to
  // infinity.
  const double g = std::tan(kPi * Clamp(hz, 10.0, kRate * 0.45) / kRate);
  // Damping: 2 without resonance, 0.06 at the 0.97 limit. At 0 the filter would ring without dying
  // away.
  k_ = 2.0 - 2.0 * Clamp(resonance, 0.0, 0.97);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

Filter::Out Filter::Process(double x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // The two integrator memories. Set leaves them alone, so a sweep can change the cutoff at each
  // sample without a jump.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, x - k_ * v1 - v2};
}

double Envelope::At(double t) const {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  // From here t counts from the start of the stage being tested. A stage of zero length fails its
  // test and is skipped before its division.
  t -= attack;
  if (t < sustain) return 1.0 + punch * (1.0 - t / sustain);
  t -= sustain;
  if (t < decay) return std::pow(1.0 - t / decay, curve);
  return 0;
}

std::vector<float> Render(const Layer& l) {
  const int n = int(std::ceil(l.env.Length() * kRate));
  std::vector<float> out(std::size_t(std::max(n, 0)));
  Oscillator osc(l.wave, l.seed);
  Filter lp, hp;
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    // Only pitch slide, arpeggio and duty follow r; vibrato, filter sweeps, envelope and tremolo
    // follow t and run on through a repeat.
    const double r = l.repeat > 0 ? std::fmod(t, l.repeat) : t;
    // The last step already reached wins and replaces the one before, so steps must be added in
    // order of time.
    double semis = 0;
    for (int a = 0; a < l.arpCount; ++a)
      if (r >= l.arp[a].at) semis = l.arp[a].semitones;
    if (l.vibratoDepth > 0) semis += l.vibratoDepth * std::sin(2.0 * kPi * l.vibratoHz * t);
    // Pitch moves in octaves: slide -2 after half a second gives -1, so 440 Hz becomes 220.
    const double octaves = l.slide * r + 0.5 * l.slideAccel * r * r + semis / 12.0;
    const double hz = Clamp(l.hz * std::exp2(octaves), l.minHz, l.maxHz);
    double v = osc.Next(hz, l.duty + l.dutySlide * r);
    if (l.lowpass > 0) {
      lp.Set(l.lowpass * std::exp2(l.lowpassSweep * t + 0.5 * l.lowpassAccel * t * t), l.lowpassRes);
      v = lp.Process(v).low;
    }
    if (l.highpass > 0) {
      hp.Set(l.highpass * std::exp2(l.highpassSweep * t), 0);
      v = hp.Process(v).high;
    }
    double amp = l.env.At(t) * l.gain;
    if (l.tremoloDepth > 0)
      amp *= 1.0 - l.tremoloDepth * 0.5 * (1.0 - std::cos(2.0 * kPi * l.tremoloHz * t));
    out[std::size_t(i)] = float(v * amp);
  }
  return out;
}

std::vector<float> RenderEffect(const std::vector<Layer>& layers) {
  std::vector<float> mix;
  for (const Layer& l : layers) {
    const std::vector<float> one = Render(l);
    const std::size_t start = std::size_t(std::lround(l.at * kRate));
    if (mix.size() < start + one.size()) mix.resize(start + one.size(), 0.0f);
    for (std::size_t i = 0; i < one.size(); ++i) mix[start + i] += one[i];
  }
  return mix;
}

std::vector<std::int16_t> ToPcm(const std::vector<float>& mix, double peakDb) {
  double peak = 0;
  for (float v : mix) peak = std::max(peak, double(std::fabs(v)));
  // Silence keeps its full length and avoids dividing by a zero peak.
  if (peak <= 0) return std::vector<std::int16_t>(mix.size(), 0);
  const double scale = DbToGain(peakDb) * 32767.0 / peak;
  // Anything below a quarter of the last bit is gone once rounded.
  std::size_t end = mix.size();
  while (end > 0 && std::fabs(mix[end - 1] * scale) < 0.25) --end;
  std::vector<std::int16_t> out(end);
  constexpr std::size_t kEdge = 16;
  for (std::size_t i = 0; i < end; ++i) {
    double v = mix[i] * scale;
    // The peak was measured before these ramps, so a loudest sample within 16 of either end comes
    // out quieter than peakDb.
    if (i < kEdge) v *= double(i) / kEdge;
    if (end - 1 - i < kEdge) v *= double(end - 1 - i) / kEdge;
    out[i] = std::int16_t(std::lround(Clamp(v, -32767.0, 32767.0)));
  }
  return out;
}

}  // namespace assetgen::synth
