/*
 * Turns note and chord text into pitches and timings, synthesises single notes and drum hits as
 * float buffers, and mixes them into a loop of 16-bit samples. The public parsing functions stop
 * the program on text they cannot read, so their callers have no failure value to check. The
 * instruments keep no state between calls, and those given a length in seconds add a release tail
 * after it. Song holds three buffers of one loop length, for dry sound, echo send and reverb send.
 * Add folds a voice into them, wrapping past the end, and Finish turns the sends into echoes and
 * room, sums the parts and scales the peak.
 */
#include "sound/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalogue.h"
#include "sound/synth.h"

namespace assetgen::music {

namespace {

// Held as a double so that dividing an integer sample index by it gives fractional seconds, not
// integer division.
constexpr double kRate = kSampleRate;
constexpr double kPi = 3.14159265358979323846;

// Exits with status 1, so code after a call can rely on the checked condition. The length is
// passed to printf because a string_view need not end in a zero byte.
[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "assetgen: bad %s \"%.*s\"\n", what, int(text.size()), text.data());
  std::exit(1);
}

// Semitones above C, or -1 for any other character. The letter b always means the note B here;
// TakePitchClass tells it from a flat sign by position.
int PitchClass(char letter) {
  switch (letter) {
    case 'c': case 'C': return 0;
    case 'd': case 'D': return 2;
    case 'e': case 'E': return 4;
    case 'f': case 'F': return 5;
    case 'g': case 'G': return 7;
    case 'a': case 'A': return 9;
    case 'b': case 'B': return 11;
    default: return -1;
  }
}

// Reads a pitch class with its accidental from the front of `text`.
int TakePitchClass(std::string_view& text) {
  // On -1 the text is left untouched; on success the letter and at most one accidental are
  // removed, and whatever follows is the caller's to judge. "bb4" reads as B then flat, 11 - 1 =
  // 10, and leaves "4".
  if (text.empty()) return -1;
  int pc = PitchClass(text[0]);
  if (pc < 0) return -1;
  text.remove_prefix(1);
  if (!text.empty() && text[0] == '#') {
    ++pc;
    text.remove_prefix(1);
  } else if (!text.empty() && text[0] == 'b') {
    --pc;
    text.remove_prefix(1);
  }
  // Adding 12 first keeps the remainder from going negative: cb is -1 and becomes 11, while b# is
  // 12 and becomes 0.
  return (pc + 12) % 12;
}

// Words separated by spaces or bar lines.
std::vector<std::string_view> Tokens(std::string_view text) {
  // The returned views point into the caller's text, so that text must outlive them.
  auto gap = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '|'; };
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && gap(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !gap(text[i])) ++i;
    // Trailing gaps bring the scan to the end with nothing read, so this test keeps an empty token
    // out.
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

double Clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

// Rounds up so a fraction of a sample is not cut off, and gives an empty buffer for a negative
// length. The zeros matter to Bell, which adds its partials in place.
std::vector<float> Buffer(double seconds) {
  return std::vector<float>(std::size_t(std::max(0.0, std::ceil(seconds * kRate))), 0.0f);
}

// Rises over `attack`, holds until `hold`, then falls to nothing over
// `release`, smoothly at both ends.
double Gate(double t, double attack, double hold, double release) {
  // Attack and release multiply, so a note shorter than its attack fades from the level it had
  // reached instead of jumping to full. With hold 1.0 and release 0.9, t = 1.45 gives u = 0.5 and
  // a factor of 0.25. An attack of zero never reaches the division.
  if (t < 0) return 0;
  double a = t < attack ? std::sin(0.5 * kPi * t / attack) : 1.0;
  if (t > hold) {
    const double u = (t - hold) / release;
    a *= u >= 1 ? 0.0 : (1.0 - u) * (1.0 - u);
  }
  return a;
}

// Freeverb's tunings, scaled to our rate (they were made for 44.1 kHz).
constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};

// A mono Freeverb-style room run over the loop twice: the first lap only fills
// the comb lines, so the second lap's output is the loop's steady state, tails
// from the end already ringing into the start.
std::vector<float> LoopReverb(const std::vector<float>& in) {
  // The two damping weights, 0.75 and 0.25, sum to 1, so a trip round a comb scales the sound by
  // at most 0.84 and the ring must die away. Raising the feedback to 1 or more would let it grow.
  constexpr double kFeedback = 0.84, kDamp = 0.25, kInput = 0.015;
  std::array<std::vector<float>, kCombs.size()> comb;
  std::array<double, kCombs.size()> store{};
  std::array<std::size_t, kCombs.size()> ci{};
  std::array<std::vector<float>, kAllpasses.size()> ap;
  std::array<std::size_t, kAllpasses.size()> ai{};
  for (std::size_t c = 0; c < kCombs.size(); ++c) comb[c].assign(std::size_t(kCombs[c]), 0.0f);
  for (std::size_t a = 0; a < kAllpasses.size(); ++a) ap[a].assign(std::size_t(kAllpasses[a]), 0.0f);
  std::vector<float> out(in.size());
  // Nothing is reset between laps; the second simply overwrites what the first wrote to the
  // output.
  for (int lap = 0; lap < 2; ++lap) {
    for (std::size_t i = 0; i < in.size(); ++i) {
      const double x = in[i] * kInput;
      double sum = 0;
      for (std::size_t c = 0; c < kCombs.size(); ++c) {
        // Reading the slot before writing it makes the delay exactly the length of the line. The
        // one-pole smoothing sits inside the feedback, so high frequencies fade faster than low
        // ones on each trip.
        const double y = comb[c][ci[c]];
        store[c] = y * (1.0 - kDamp) + store[c] * kDamp;
        comb[c][ci[c]] = float(x + store[c] * kFeedback);
        if (++ci[c] == comb[c].size()) ci[c] = 0;
        sum += y;
      }
      for (std::size_t a = 0; a < kAllpasses.size(); ++a) {
        // The stored value needs the stage's input, so the line is written before `sum` is
        // replaced by the stage's output. These stages run in series and thicken the echoes,
        // whereas the combs above run side by side.
        const double b = ap[a][ai[a]];
        ap[a][ai[a]] = float(sum + b * 0.5);
        sum = b - sum;
        if (++ai[a] == ap[a].size()) ai[a] = 0;
      }
      out[i] = float(sum);
    }
  }
  return out;
}

// One-pole filters run twice round the loop for the same reason.
void LoopLowpass(std::vector<float>& x, double hz) {
  // Share of the distance to the input covered per sample. A higher cutoff brings it closer to 1,
  // where the filter passes its input unchanged.
  const double a = 1.0 - std::exp(-2.0 * kPi * hz / kRate);
  double s = 0;
  for (int lap = 0; lap < 2; ++lap)
    for (std::size_t i = 0; i < x.size(); ++i) {
      s += a * (x[i] - s);
      // The first lap must leave the samples alone, since the second reads them again. It only
      // brings `s` to the value it has at the loop's end, ready for the start.
      if (lap == 1) x[i] = float(s);
    }
}

void LoopHighpass(std::vector<float>& x, double hz) {
  // What the lowpass keeps is subtracted from the signal, leaving the highs. The copy is needed
  // because LoopLowpass overwrites its argument.
  std::vector<float> low = x;
  LoopLowpass(low, hz);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] -= low[i];
}

}  // namespace

// Note 69 is A at 440 Hz and 12 more doubles it, so 81 gives 880. Fractions are allowed and give
// pitches between the keys.
double MidiHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

int NoteNumber(std::string_view name) {
  std::string_view rest = name;
  const int pc = TakePitchClass(rest);
  // After the pitch class exactly one digit from 0 to 8 must remain, so "c", "c##4" and "c10" all
  // stop the program.
  if (pc < 0 || rest.size() != 1 || rest[0] < '0' || rest[0] > '8') Fail("note", name);
  // The accidental may cross an octave (cb4 is b3).
  const int letter = PitchClass(name[0]);
  int octave = rest[0] - '0';
  if (letter == 0 && pc == 11) --octave;
  if (letter == 11 && pc == 0) ++octave;
  // Number 0 is the C of octave -1, so c4 is 12 * 5 = 60. With the octave corrected above, cb4
  // gives 12 * 4 + 11 = 59, the same as b3, and b#3 gives 60.
  return 12 * (octave + 1) + pc;
}

// Splits a symbol into root, quality and optional bass. "f#m7/c#" gives root 6, the intervals of
// "m7" and bass 1. Qualities are matched exactly, including case, and an unknown one stops the
// program.
Chord ParseChord(std::string_view symbol) {
  std::string_view rest = symbol;
  Chord chord;
  chord.root = TakePitchClass(rest);
  if (chord.root < 0) Fail("chord", symbol);
  const std::size_t slash = rest.find('/');
  // Without a slash `slash` is npos, and substr then takes everything after the root.
  const std::string_view quality = rest.substr(0, slash);
  struct Quality {
    std::string_view name;
    // Semitones above the root. The 14 of a ninth lies beyond the octave, and Voicing folds it
    // back to 2.
    std::vector<int> intervals;
  };
  static const Quality kQualities[] = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},        {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},      {"7", {0, 4, 7, 10}},    {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"dim", {0, 3, 6}},      {"add9", {0, 4, 7, 14}},
      {"m9", {0, 3, 7, 10, 14}}, {"m7b5", {0, 3, 6, 10}},
  };
  bool found = false;
  for (const Quality& q : kQualities)
    if (q.name == quality) {
      chord.intervals = q.intervals;
      found = true;
    }
  if (!found) Fail("chord", symbol);
  // The bass is stored apart from the intervals: "c/g" keeps the tones of a plain C chord and
  // changes only this field to 7.
  chord.bass = chord.root;
  if (slash != std::string_view::npos) {
    std::string_view bass = rest.substr(slash + 1);
    chord.bass = TakePitchClass(bass);
    if (chord.bass < 0 || !bass.empty()) Fail("chord", symbol);
  }
  return chord;
}

// Tries each inversion in close position from two starting octaves and keeps the one that moves
// least from the previous chord. From 60 64 67, an F major chord voiced 60 65 69 costs 0 + 1 + 2 =
// 3. On a tie the first one found wins.
std::vector<int> Voicing(const Chord& chord, const std::vector<int>& previous, int low, int high) {
  std::vector<int> tones;
  // Reduced to distinct pitch classes in rising order, so that stepping cyclically through them
  // from any start spells an inversion.
  for (int i : chord.intervals) tones.push_back((chord.root + i) % 12);
  std::sort(tones.begin(), tones.end());
  tones.erase(std::unique(tones.begin(), tones.end()), tones.end());
  std::vector<int> best;
  double bestCost = 1e9;
  for (std::size_t r = 0; r < tones.size(); ++r) {
    for (int octave = 0; octave < 2; ++octave) {
      std::vector<int> v;
      // The lowest note of this pitch class at or above `low`, then possibly an octave higher. The
      // double remainder handles negative differences: for low 55 and tone 0, -55 % 12 is -7,
      // which becomes 5 and gives note 60.
      int note = low + ((tones[r] - low) % 12 + 12) % 12 + 12 * octave;
      for (std::size_t k = 0; k < tones.size(); ++k) {
        const int pc = tones[(r + k) % tones.size()];
        if (k > 0) {
          // Climbs to the nearest higher note of the next class: from 64 to class 7 the step is 3,
          // giving 67.
          note += ((pc - note) % 12 + 12) % 12;
          if (note == v.back()) note += 12;
        }
        v.push_back(note);
      }
      // Notes rise and start no lower than `low`, so checking the top one is enough to keep the
      // whole voicing in range.
      if (v.back() > high) continue;
      double cost = 0;
      // Voices are compared one by one only when both chords have as many notes. Otherwise, as
      // with an empty `previous` for the first chord, the voicing whose mean is nearest the middle
      // of the range wins.
      if (previous.size() == v.size()) {
        for (std::size_t k = 0; k < v.size(); ++k) cost += std::abs(v[k] - previous[k]);
      } else {
        double mean = 0;
        for (int n : v) mean += n;
        cost = std::fabs(mean / double(v.size()) - 0.5 * (low + high));
      }
      if (cost < bestCost) {
        bestCost = cost;
        best = v;
      }
    }
  }
  // Reached when no inversion fits under `high`, or when the chord has no intervals.
  if (best.empty()) Fail("voicing range for chord", "");
  return best;
}

// Each token takes one step: a note name starts a note, "-" lengthens the last one and "." rests.
// With half-beat steps, "c4 - . e4" gives c4 at beat 0 lasting 1 beat and e4 at beat 1.5.
std::vector<Note> Line(std::string_view text, double stepBeats, double startBeat) {
  std::vector<Note> notes;
  double beat = startBeat;
  bool holding = false;
  for (std::string_view token : Tokens(text)) {
    if (token == "-") {
      if (!holding) Fail("hold with nothing to hold in", text);
      notes.back().beats += stepBeats;
    } else if (token == ".") {
      // Ends the hold, so a "-" after a rest is an error and cannot stretch the earlier note
      // across the silence.
      holding = false;
    } else {
      notes.push_back({beat, stepBeats, NoteNumber(token), 0.8});
      holding = true;
    }
    beat += stepBeats;
  }
  return notes;
}

// One character per step, x for a strong hit and o for a weaker one; the note number stays 0. In
// quarter-beat steps "x.o." hits at beats 0 and 0.5. Spaces and bar lines take no time, but a line
// break is rejected here, unlike in Line.
std::vector<Note> Hits(std::string_view pattern, double stepBeats, double startBeat) {
  std::vector<Note> notes;
  double beat = startBeat;
  for (char c : pattern) {
    if (c == ' ' || c == '|') continue;
    if (c == 'x') notes.push_back({beat, stepBeats, 0, 1.0});
    else if (c == 'o') notes.push_back({beat, stepBeats, 0, 0.55});
    else if (c != '.') Fail("rhythm", pattern);
    beat += stepBeats;
  }
  return notes;
}

namespace inst {

// Three slightly detuned saws through a lowpass that opens and closes with the envelope. The seed
// sets only their starting phases, so the saws need not begin in step.
std::vector<float> Pad(double hz, double seconds, double velocity, std::uint32_t seed,
                       double cutoff) {
  constexpr double kAttack = 0.35, kRelease = 0.9;
  // The release starts after `seconds`, so the buffer must be longer than the note or the tail
  // would be cut.
  std::vector<float> out = Buffer(seconds + kRelease);
  synth::Noise phases(seed);
  constexpr double kDetune[] = {-0.08, 0.0, 0.08};  // semitones
  std::array<synth::Oscillator, 3> saws = {
      synth::Oscillator(synth::Wave::Saw, 1, 0.5 + 0.5 * phases.Next()),
      synth::Oscillator(synth::Wave::Saw, 1, 0.5 + 0.5 * phases.Next()),
      synth::Oscillator(synth::Wave::Saw, 1, 0.5 + 0.5 * phases.Next())};
  const double pitch[] = {hz * std::exp2(kDetune[0] / 12.0), hz, hz * std::exp2(kDetune[2] / 12.0)};
  synth::Filter lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double env = Gate(t, kAttack, seconds, kRelease);
    // The filter is retuned once per 32 samples to save work, and sample 0 is included so it is
    // set before first use. A cutoff of 1000 moves from 550 Hz at silence to 1000 Hz at full
    // level.
    if (i % 32 == 0) lp.Set(cutoff * (0.55 + 0.45 * env), 0.1);
    double v = 0;
    for (std::size_t k = 0; k < 3; ++k) v += saws[k].Next(pitch[k]);
    out[i] = float(lp.Process(v / 3.0).low * env * velocity * 0.35);
  }
  return out;
}

std::vector<float> Pluck(double hz, double seconds, double velocity, std::uint32_t seed) {
  // A plucked string (Karplus-Strong): a burst of noise circulating in a
  // delay one period long, softened a little on every pass. An allpass tunes
  // the fractional part of the period so chords stay in tune.
  constexpr double kRelease = 0.25;
  std::vector<float> out = Buffer(seconds + kRelease);
  const double period = kRate / hz;
  // Averaging two neighbouring samples delays the loop by half a sample, so that is taken off the
  // period first. The rest splits into whole slots and a fraction: a period of 100.3 gives 99
  // slots and 0.8.
  int length = int(std::floor(period - 0.5));
  double frac = period - 0.5 - length;
  // A fraction near zero would push the allpass coefficient towards 1, where it rings and settles
  // slowly. Borrowing a slot keeps the fraction from 0.1 up to 1.1: 100 slots and 0.05 become 99
  // and 1.05.
  if (frac < 0.1) {
    --length;
    frac += 1.0;
  }
  const double c = (1.0 - frac) / (1.0 + frac);
  std::vector<double> line(std::size_t(std::max(length, 2)));
  synth::Noise noise(seed);
  double soft = 0;
  for (double& s : line) {
    soft += 0.5 * (noise.Next() - soft);  // a darker pluck than raw noise
    s = soft;
  }
  // The averaging loop damps a constant offset least of all, so any left in the burst would linger
  // under the note.
  double mean = 0;
  for (double s : line) mean += s;
  mean /= double(line.size());
  for (double& s : line) s -= mean;
  std::size_t pos = 0;
  double last = 0, apIn = 0, apOut = 0;
  constexpr double kLoss = 0.996;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double x = line[pos];
    // The average barely touches low harmonics but weakens high ones on each pass, so the tone
    // mellows as it rings. The factor 0.996 makes even the lowest fade.
    const double avg = kLoss * 0.5 * (x + last);
    last = x;
    const double y = c * avg + apIn - c * apOut;
    apIn = avg;
    apOut = y;
    // Goes back into the slot just read and so returns one full trip of the line later.
    line[pos] = y;
    if (++pos == line.size()) pos = 0;
    out[i] = float(x * Gate(t, 0.002, seconds, kRelease) * velocity * 2.0);
  }
  return out;
}

std::vector<float> Flute(double hz, double seconds, double velocity, std::uint32_t seed) {
  constexpr double kAttack = 0.07, kRelease = 0.2;
  std::vector<float> out = Buffer(seconds + kRelease);
  synth::Noise noise(seed);
  synth::Filter breathFilter;
  breathFilter.Set(2500, 0.2);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // Vibrato grows in after the note has settled, as a player's would.
    const double depth = 0.18 * Clamp((t - 0.25) / 0.4, 0.0, 1.0);
    phase += hz * std::exp2(depth * std::sin(2 * kPi * 5.0 * t) / 12.0) / kRate;
    // Only the fraction of a cycle matters; dropping whole cycles keeps the phase small and
    // precise on long notes.
    phase -= std::floor(phase);
    const double s1 = std::sin(2 * kPi * phase), c1 = std::cos(2 * kPi * phase);
    // The second and third harmonics from the first by the multiple-angle rules.
    const double tone = s1 + 0.22 * (2 * s1 * c1) + 0.06 * s1 * (3 - 4 * s1 * s1);
    // Breath noise starts three times as strong and falls to its steady level in 0.1 s; halfway,
    // at 0.05 s, the factor is 2.
    const double puff = 1.0 + 2.0 * Clamp(1.0 - t / 0.1, 0.0, 1.0);
    const double breath = breathFilter.Process(noise.Next()).band * 0.12 * puff;
    out[i] = float((tone + breath) * Gate(t, kAttack, seconds, kRelease) * velocity * 0.5);
  }
  return out;
}

// Takes no duration: a bell rings for the fixed length whatever the written note says. The
// partials are added one at a time, each with its own decay, so the upper ones die first.
std::vector<float> Bell(double hz, double velocity) {
  struct Partial {
    double ratio, gain, decay;
  };
  constexpr Partial kPartials[] = {{0.5, 0.15, 2.6}, {1.0, 1.0, 2.4}, {2.0, 0.45, 1.6},
                                   {3.0, 0.22, 1.0}, {4.2, 0.18, 0.7}, {5.4, 0.1, 0.45}};
  constexpr double kLength = 2.6;
  std::vector<float> out = Buffer(kLength);
  for (const Partial& p : kPartials) {
    // Partials close to half the sample rate or beyond are dropped, as they would fold back as
    // false lower tones.
    if (hz * p.ratio > kRate * 0.45) continue;
    // A sine by rotation and an exponential decay by repeated scaling: the
    // same curves as sin() and exp(), without calling them every sample.
    const double w = 2 * kPi * hz * p.ratio / kRate;
    const double cw = std::cos(w), sw = std::sin(w);
    // exp(-4.6) is about 0.01, so a partial is down to a hundredth of its starting level after
    // `decay` seconds.
    const double fall = std::exp(-4.6 / (p.decay * kRate));
    double s = 0, c = 1, env = p.gain * velocity * 0.3;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = i / kRate;
      const double edges = Clamp(t / 0.002, 0.0, 1.0) * Clamp((kLength - t) / 0.1, 0.0, 1.0);
      out[i] += float(s * env * edges);
      // The new sine waits in `s2` because the cosine line below still needs the old one.
      const double s2 = s * cw + c * sw;
      c = c * cw - s * sw;
      s = s2;
      env *= fall;
    }
  }
  return out;
}

std::vector<float> SoftBass(double hz, double seconds, double velocity) {
  constexpr double kRelease = 0.12;
  std::vector<float> out = Buffer(seconds + kRelease);
  synth::Oscillator sine(synth::Wave::Sine), tri(synth::Wave::Triangle);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double body = 0.75 + 0.25 * std::exp(-t / 0.3);
    // tanh rounds off the peaks of the mixed waves, which adds harmonics and keeps the value
    // between -1 and 1.
    const double v = std::tanh(1.4 * (sine.Next(hz) + 0.35 * tri.Next(hz)));
    out[i] = float(v * body * Gate(t, 0.01, seconds, kRelease) * velocity * 0.6);
  }
  return out;
}

std::vector<float> DriveBass(double hz, double seconds, double velocity) {
  constexpr double kRelease = 0.04;
  std::vector<float> out = Buffer(seconds + kRelease);
  synth::Oscillator saw(synth::Wave::Saw), sub(synth::Wave::Square);
  synth::Filter lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // Velocity opens the filter as well as setting the level: at 1.0 the cutoff starts at 1980 Hz,
    // at 0.5 at 1130 Hz, and both sink towards 280 Hz.
    if (i % 16 == 0) lp.Set(280 + 1700 * std::exp(-t / 0.07) * velocity, 0.3);
    const double v = lp.Process(saw.Next(hz) + 0.5 * sub.Next(hz * 0.5)).low;
    out[i] = float(std::tanh(1.5 * v) * Gate(t, 0.003, seconds, kRelease) * velocity * 0.55);
  }
  return out;
}

std::vector<float> PulseLead(double hz, double seconds, double velocity) {
  constexpr double kRelease = 0.1;
  std::vector<float> out = Buffer(seconds + kRelease);
  synth::Oscillator pulse(synth::Wave::Square), saw(synth::Wave::Saw);
  synth::Filter lp;
  lp.Set(3000, 0.15);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double depth = 0.15 * Clamp((t - 0.2) / 0.2, 0.0, 1.0);
    const double f = hz * std::exp2(depth * std::sin(2 * kPi * 5.5 * t) / 12.0);
    // The saw runs 0.3 percent sharp, so it drifts slowly against the pulse and the tone keeps
    // moving.
    const double v = pulse.Next(f, 0.25) + 0.4 * saw.Next(f * 1.003);
    out[i] = float(lp.Process(v).low * Gate(t, 0.008, seconds, kRelease) * velocity * 0.4);
  }
  return out;
}

std::vector<float> Brass(double hz, double seconds, double velocity) {
  constexpr double kRelease = 0.18;
  std::vector<float> out = Buffer(seconds + kRelease);
  synth::Oscillator a(synth::Wave::Saw, 1, 0.0), b(synth::Wave::Saw, 1, 0.37);
  synth::Filter lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // The brightness blooms as the note is blown and settles back.
    const double bloom = t < 0.06 ? t / 0.06 : 0.55 + 0.45 * std::exp(-(t - 0.06) / 0.25);
    if (i % 16 == 0) lp.Set(450 + 2300 * bloom, 0.15);
    const double depth = 0.12 * Clamp((t - 0.25) / 0.3, 0.0, 1.0);
    const double f = hz * std::exp2(depth * std::sin(2 * kPi * 5.2 * t) / 12.0);
    const double v = a.Next(f * std::exp2(-0.06 / 12)) + b.Next(f * std::exp2(0.06 / 12));
    out[i] = float(lp.Process(0.5 * v).low * Gate(t, 0.04, seconds, kRelease) * velocity * 0.55);
  }
  return out;
}

std::vector<float> Stab(double hz, double seconds, double velocity) {
  constexpr double kRelease = 0.08;
  std::vector<float> out = Buffer(seconds + kRelease);
  // Fixed, unequal starting phases take the place of Pad's seed, so repeated stabs of one pitch
  // and length start alike.
  std::array<synth::Oscillator, 3> saws = {synth::Oscillator(synth::Wave::Saw, 1, 0.0),
                                           synth::Oscillator(synth::Wave::Saw, 1, 0.3),
                                           synth::Oscillator(synth::Wave::Saw, 1, 0.7)};
  constexpr double kDetune[] = {-0.1, 0.0, 0.1};
  const double pitch[] = {hz * std::exp2(kDetune[0] / 12.0), hz, hz * std::exp2(kDetune[2] / 12.0)};
  synth::Filter lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    if (i % 16 == 0) lp.Set(900 + 1900 * std::exp(-t / 0.12), 0.2);
    double v = 0;
    for (std::size_t k = 0; k < 3; ++k) v += saws[k].Next(pitch[k]);
    const double decay = 0.6 + 0.4 * std::exp(-t / 0.1);
    out[i] = float(lp.Process(v / 3.0).low * decay * Gate(t, 0.003, seconds, kRelease) *
                   velocity * 0.45);
  }
  return out;
}

std::vector<float> Kick(double velocity) {
  std::vector<float> out = Buffer(0.45);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // The pitch drops from 158 Hz towards 48 Hz. With a changing frequency the phase has to be
    // summed step by step; multiplying the current frequency by t would bend the pitch wrongly.
    phase += (48.0 + 110.0 * std::exp(-t / 0.035)) / kRate;
    const double click = t < 0.003 ? Clamp(t / 0.0005, 0.0, 1.0) * (1.0 - t / 0.003) * 0.4 : 0.0;
    // After 0.45 s the exponential still stands at about 6 percent, so the last 50 ms are faded to
    // zero to avoid a click at the cut.
    const double env = std::exp(-t / 0.16) * Clamp(t / 0.001, 0.0, 1.0) * Clamp((0.45 - t) / 0.05, 0.0, 1.0);
    out[i] = float((std::sin(2 * kPi * phase) * env + click * std::cos(2 * kPi * 1800 * t)) *
                   velocity);
  }
  return out;
}

std::vector<float> Snare(double velocity, std::uint32_t seed) {
  std::vector<float> out = Buffer(0.3);
  synth::Noise noise(seed);
  synth::Filter hp, lp;
  hp.Set(1200, 0.1);
  lp.Set(8000, 0.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double fade = Clamp((0.3 - t) / 0.04, 0.0, 1.0) * Clamp(t / 0.0008, 0.0, 1.0);
    const double body = std::sin(2 * kPi * 185.0 * t) * std::exp(-t / 0.05) * 0.5;
    // Noise passes a highpass and then a lowpass, leaving roughly 1200 to 8000 Hz. It decays more
    // slowly than the drum tone, so the rattle outlasts the body.
    const double rattle = lp.Process(hp.Process(noise.Next()).high).low * std::exp(-t / 0.08);
    out[i] = float((body + rattle) * fade * velocity * 0.8);
  }
  return out;
}

namespace {
// Six detuned square waves, the classic metallic source for cymbals.
double Metal(std::array<synth::Oscillator, 6>& oscs) {
  // The frequencies form no simple harmonic series, so the mix clangs instead of sounding as one
  // note. The bank is passed by reference because each call must advance its oscillators.
  constexpr double kHz[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  double v = 0;
  for (std::size_t k = 0; k < oscs.size(); ++k) v += oscs[k].Next(kHz[k] * 1.7);
  return v / 6.0;
}
std::array<synth::Oscillator, 6> MetalBank() {
  return {synth::Oscillator(synth::Wave::Square), synth::Oscillator(synth::Wave::Square),
          synth::Oscillator(synth::Wave::Square), synth::Oscillator(synth::Wave::Square),
          synth::Oscillator(synth::Wave::Square), synth::Oscillator(synth::Wave::Square)};
}
}  // namespace

std::vector<float> Hat(double velocity, bool open, std::uint32_t seed) {
  // Open and closed hats share one sound source and differ only in length and decay. A ringing
  // open hat is not cut short by a later closed one.
  const double length = open ? 0.4 : 0.08;
  const double decay = open ? 0.12 : 0.018;
  std::vector<float> out = Buffer(length);
  auto metal = MetalBank();
  synth::Noise noise(seed);
  synth::Filter hp;
  hp.Set(7000, 0.2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double v = hp.Process(0.6 * Metal(metal) + 0.5 * noise.Next()).high;
    const double env = std::exp(-t / decay) * Clamp(t / 0.0005, 0.0, 1.0) *
                       Clamp((length - t) / 0.02, 0.0, 1.0);
    out[i] = float(v * env * velocity * 0.5);
  }
  return out;
}

std::vector<float> Shaker(double velocity, std::uint32_t seed) {
  std::vector<float> out = Buffer(0.12);
  synth::Noise noise(seed);
  synth::Filter band;
  band.Set(6500, 0.5);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // A 12 ms linear rise in place of a sharp strike gives the swish; the decay then starts from
    // 1, where the rise ended.
    const double env = (t < 0.012 ? t / 0.012 : std::exp(-(t - 0.012) / 0.03)) *
                       Clamp((0.12 - t) / 0.02, 0.0, 1.0);
    out[i] = float(band.Process(noise.Next()).band * env * velocity * 0.6);
  }
  return out;
}

std::vector<float> Tom(double hz, double velocity) {
  std::vector<float> out = Buffer(0.5);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // Starts at one and a half times the given pitch and settles onto it, so `hz` names the note
    // the drum ends on.
    phase += hz * (1.0 + 0.5 * std::exp(-t / 0.05)) / kRate;
    const double env = std::exp(-t / 0.18) * Clamp(t / 0.001, 0.0, 1.0) * Clamp((0.5 - t) / 0.05, 0.0, 1.0);
    out[i] = float(std::sin(2 * kPi * phase) * env * velocity * 0.8);
  }
  return out;
}

std::vector<float> Crash(double velocity, std::uint32_t seed) {
  constexpr double kLength = 2.2;
  std::vector<float> out = Buffer(kLength);
  auto metal = MetalBank();
  synth::Noise noise(seed);
  synth::Filter hp;
  // A lower cutoff than the hat's 7000 Hz lets more of the metallic body through.
  hp.Set(4000, 0.1);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double v = hp.Process(0.5 * Metal(metal) + 0.7 * noise.Next()).high;
    const double env = std::exp(-t / 0.6) * Clamp(t / 0.001, 0.0, 1.0) *
                       Clamp((kLength - t) / 0.2, 0.0, 1.0);
    out[i] = float(v * env * velocity * 0.45);
  }
  return out;
}

}  // namespace inst

// Beat length stays fractional and only the total loop length is rounded, so tempo errors do not
// build up. At 44.1 kHz, 120 bpm and 16 beats make 22050 * 16 = 352800 samples. The sends take
// their size from `dry_`, which therefore has to be declared before them in the class.
Song::Song(int bpm, int beats, double echoBeats)
    : beats_(beats),
      beatSamples_(kRate * 60.0 / bpm),
      echoSamples_(std::lround(echoBeats * kRate * 60.0 / bpm)),
      dry_(std::size_t(std::lround(beats * kRate * 60.0 / bpm)), 0.0f),
      echo_(dry_.size(), 0.0f),
      reverb_(dry_.size(), 0.0f) {}

// Rounds from the absolute beat, so a position is at most half a sample off however late it falls
// in the loop.
long Song::SampleAt(double beat) const { return std::lround(beat * beatSamples_); }

double Song::Seconds(double beats) const { return beats * beatSamples_ / kRate; }

void Song::Add(const std::vector<float>& voice, double beat, double gain, double echo,
               double reverb) {
  const long n = Samples();
  // Adding `n` after the first remainder makes negative beats count back from the loop's end, so a
  // pickup at beat -1 lands on the last beat. The loop must not be empty, as `n` is the divisor.
  long at = ((SampleAt(beat) % n) + n) % n;
  for (float v : voice) {
    const float g = float(v * gain);
    dry_[std::size_t(at)] += g;
    // The sends are taken after the gain: a gain of 0.5 and an echo of 0.4 send 0.2 of the voice.
    // They come on top of the dry sound, not out of it.
    if (echo > 0) echo_[std::size_t(at)] += float(g * echo);
    if (reverb > 0) reverb_[std::size_t(at)] += float(g * reverb);
    // Tails past the end continue at the start and add to what is there, so a voice may even be
    // longer than the loop.
    if (++at == n) at = 0;
  }
}

std::vector<std::int16_t> Song::Finish(double peakDb) const {
  const std::size_t n = dry_.size();
  // Echo repeats, each quieter and darker, read back round the loop.
  std::vector<float> echoes(n, 0.0f);
  if (echoSamples_ > 0) {
    double gain = 0.45;
    // Six repeats at 0.45, 0.189, 0.079 and so on, each 0.42 of the one before.
    for (int k = 1; k <= 6; ++k, gain *= 0.42) {
      // The remainder keeps the shift inside the loop when later repeats reach past its end. The
      // copy is split in two to avoid a remainder per sample: with n = 100 and a shift of 30,
      // position 0 reads 70 and position 30 reads 0.
      const std::size_t shift = std::size_t(echoSamples_ * k) % n;
      for (std::size_t i = 0; i < shift; ++i) echoes[i] += float(echo_[i + n - shift] * gain);
      for (std::size_t i = shift; i < n; ++i) echoes[i] += float(echo_[i - shift] * gain);
    }
    LoopLowpass(echoes, 3500);
  }
  std::vector<float> roomIn = reverb_;
  // Some of the echo also feeds the room, so the repeats sit in the same space as the notes.
  for (std::size_t i = 0; i < n; ++i) roomIn[i] += 0.3f * echoes[i];
  const std::vector<float> room = LoopReverb(roomIn);
  std::vector<float> mix(n);
  for (std::size_t i = 0; i < n; ++i) mix[i] = dry_[i] + echoes[i] + room[i];
  LoopHighpass(mix, 25);  // no offset or sub-rumble for the mixer to carry
  // Measured after the highpass, since filtering changes the peak and the scale must fit the final
  // signal.
  double peak = 0;
  for (float v : mix) peak = std::max(peak, double(std::fabs(v)));
  std::vector<std::int16_t> out(n);
  // Silence gets a scale of 0 instead of a division by zero. The loudest sample lands on the gain
  // for `peakDb` times 32767, so that gain must not exceed 1 or the 16-bit values would overflow.
  const double scale = peak > 0 ? synth::DbToGain(peakDb) * 32767.0 / peak : 0.0;
  for (std::size_t i = 0; i < n; ++i) out[i] = std::int16_t(std::lround(mix[i] * scale));
  return out;
}

}  // namespace assetgen::music
