// The music composer: notes on a beat grid, chords with voice leading, a few
// instruments, and a song buffer that wraps around so every piece loops with
// its end running straight into its start.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace assetgen::music {

double MidiHz(double midi);
// "a4" is 69; "c#5", "bb3" and so on. A malformed name stops the generator.
int NoteNumber(std::string_view name);

struct Chord {
  int root = 0;                // pitch class 0..11, C = 0
  std::vector<int> intervals;  // semitones above the root, first 0
  int bass = 0;                // pitch class of the bass note (differs for "G/B")
};
// "Am", "F", "Bb", "Esus4", "G/B", "Dm7", "Cmaj7", "E7", "Bdim".
Chord ParseChord(std::string_view symbol);
// The chord's notes between `low` and `high` (MIDI), in the inversion that
// moves least from `previous` (or sits nearest the middle of the range when
// there is none), lowest first.
std::vector<int> Voicing(const Chord& chord, const std::vector<int>& previous, int low, int high);

struct Note {
  double beat;      // start
  double beats;     // length
  int midi;
  double velocity;  // 0..1
};
// A melody on a grid: each token is one step of `stepBeats`. A note name
// starts a note, "-" holds the one before, "." rests, "|" (bar line) is
// ignored.
std::vector<Note> Line(std::string_view text, double stepBeats, double startBeat);
// A rhythm on a grid: "x" a full hit, "o" a soft one, "." nothing; the
// result's notes carry no pitch.
std::vector<Note> Hits(std::string_view pattern, double stepBeats, double startBeat);

// Instruments: each renders one note from its start to the end of its
// release. `seconds` is how long the note is held.
namespace inst {
std::vector<float> Pad(double hz, double seconds, double velocity, std::uint32_t seed,
                       double cutoff);
std::vector<float> Pluck(double hz, double seconds, double velocity, std::uint32_t seed);
std::vector<float> Flute(double hz, double seconds, double velocity, std::uint32_t seed);
std::vector<float> Bell(double hz, double velocity);
std::vector<float> SoftBass(double hz, double seconds, double velocity);
std::vector<float> DriveBass(double hz, double seconds, double velocity);
std::vector<float> PulseLead(double hz, double seconds, double velocity);
std::vector<float> Brass(double hz, double seconds, double velocity);
std::vector<float> Stab(double hz, double seconds, double velocity);
std::vector<float> Kick(double velocity);
std::vector<float> Snare(double velocity, std::uint32_t seed);
std::vector<float> Hat(double velocity, bool open, std::uint32_t seed);
std::vector<float> Shaker(double velocity, std::uint32_t seed);
std::vector<float> Tom(double hz, double velocity);
std::vector<float> Crash(double velocity, std::uint32_t seed);
}  // namespace inst

// A piece being assembled: a loop of whole beats. Voices are summed into a
// dry bus and sends to an echo and a reverb; anything that runs past the end
// wraps to the start, which is what makes the loop seamless.
class Song {
 public:
  Song(int bpm, int beats, double echoBeats);
  long Samples() const { return long(dry_.size()); }
  double Beats() const { return beats_; }
  long SampleAt(double beat) const;
  double Seconds(double beats) const;
  // A fresh seed for each noise-bearing voice, in the order they are added.
  std::uint32_t NextSeed() { return seed_ += 0x9E3779B9u; }
  void Add(const std::vector<float>& voice, double beat, double gain, double echo,
           double reverb);
  // Mixes the buses and scales the loop so its peak is at `peakDb` dBFS.
  std::vector<std::int16_t> Finish(double peakDb) const;

 private:
  double beats_;
  double beatSamples_;
  long echoSamples_;
  std::vector<float> dry_, echo_, reverb_;
  std::uint32_t seed_ = 1;
};

}  // namespace assetgen::music
