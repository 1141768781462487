// The three pieces, written out as chord charts, melodies and drum grids. The
// pad's voicings, the arpeggios and the bass lines are worked out from the
// chords, so each piece reads as harmony plus tune.
#include "sound/pieces.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "sound/music.h"

namespace assetgen::pieces {

namespace {

using music::Chord;
using music::MidiHz;
using music::Note;
using music::Song;

constexpr double kBar = 4.0;  // every piece is in 4/4

struct Harmony {
  std::vector<Chord> chords;  // one a bar
  std::vector<std::vector<int>> voicings;
};

// A chord chart, one symbol a bar ("|" for readability), voiced from bar to
// bar with the least movement between `low` and `high`.
Harmony Chart(std::string_view chart, int low, int high) {
  Harmony h;
  std::string symbol;
  auto flush = [&] {
    if (symbol.empty()) return;
    h.chords.push_back(music::ParseChord(symbol));
    h.voicings.push_back(music::Voicing(h.chords.back(),
                                        h.voicings.empty() ? std::vector<int>{} : h.voicings.back(),
                                        low, high));
    symbol.clear();
  };
  for (char c : chart) {
    if (c == ' ' || c == '\n' || c == '|') flush();
    else symbol += c;
  }
  flush();
  return h;
}

// The chord's bass note within the octave starting at `low`.
int BassNote(const Chord& chord, int low) { return low + ((chord.bass - low) % 12 + 12) % 12; }

// Joins a note to the next one of the same pitch starting where it ends, so a
// held chord tone is not struck again at the bar line, the loop's end and
// start included: a tone held across the seam becomes one note that wraps.
std::vector<Note> Tie(std::vector<Note> notes, double loopBeats) {
  auto meets = [](const Note& a, double beat) { return std::fabs(a.beat + a.beats - beat) < 1e-9; };
  std::sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
    return a.midi != b.midi ? a.midi < b.midi : a.beat < b.beat;
  });
  std::vector<Note> out;
  for (const Note& n : notes) {
    if (!out.empty() && out.back().midi == n.midi && meets(out.back(), n.beat))
      out.back().beats += n.beats;
    else
      out.push_back(n);
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (!meets(out[i], loopBeats)) continue;
    for (std::size_t j = 0; j < out.size(); ++j) {
      if (j == i || out[j].midi != out[i].midi || out[j].beat != 0.0) continue;
      if (out[i].beats + out[j].beats >= loopBeats) break;  // held all through: leave it
      out[i].beats += out[j].beats;
      out.erase(out.begin() + long(j));
      break;
    }
  }
  return out;
}

// The pad holds each bar's voicing for bars [first, last).
void PadBars(Song& song, const Harmony& h, int first, int last, double gain, double cutoff,
             double reverb) {
  std::vector<Note> notes;
  for (int bar = first; bar < last; ++bar)
    for (int midi : h.voicings[std::size_t(bar)]) notes.push_back({bar * kBar, kBar, midi, 1.0});
  for (const Note& n : Tie(notes, song.Beats()))
    song.Add(music::inst::Pad(MidiHz(n.midi), song.Seconds(n.beats), n.velocity, song.NextSeed(),
                              cutoff),
             n.beat, gain, 0.0, reverb);
}

// Plucked eighth notes over bars [first, last): `pattern` indexes the bar's
// voicing, with indices past its top continuing an octave up.
void ArpBars(Song& song, const Harmony& h, int first, int last, std::string_view pattern,
             int octaveShift, double ring, double gain, double echo, double reverb) {
  for (int bar = first; bar < last; ++bar) {
    const std::vector<int>& v = h.voicings[std::size_t(bar)];
    for (std::size_t step = 0; step < pattern.size(); ++step) {
      const int index = pattern[step] - '0';
      const int midi = v[std::size_t(index) % v.size()] + 12 * (index / int(v.size())) +
                       12 * octaveShift;
      const double velocity = step % 4 == 0 ? 0.9 : step % 2 == 0 ? 0.7 : 0.55;
      const double beat = bar * kBar + step * kBar / double(pattern.size());
      song.Add(music::inst::Pluck(MidiHz(midi), ring, velocity, song.NextSeed()), beat, gain, echo,
               reverb);
    }
  }
}

// Each hit of a grid of sixteenths from the start of `bar`, drawn by `voice`.
template <typename Voice>
void Drum(Song& song, std::string_view grid, int bar, double gain, double reverb, Voice voice) {
  for (const Note& n : music::Hits(grid, kBar / 16.0, bar * kBar))
    song.Add(voice(n.velocity), n.beat, gain, 0.0, reverb);
}

// A melody in eighth notes starting at `bar`.
template <typename Voice>
void Melody(Song& song, std::string_view line, int bar, double gain, double echo, double reverb,
            Voice voice) {
  for (const Note& n : music::Line(line, 0.5, bar * kBar))
    song.Add(voice(n), n.beat, gain, echo, reverb);
}

}  // namespace

std::vector<std::int16_t> Dusk() {
  // A minor at 84 bpm, 20 bars: four bars of pad, plucked ripples and bells,
  // then the tune on a breathy flute over two eight-bar phrases. The last
  // bar's E major leans back into the first bar's A minor.
  Song song(84, 20 * 4, 0.75);
  const Harmony h = Chart(
      "Am F C G |"
      " Am F C G  Am F Dm E |"
      " F G Em Am  Dm G Esus4 E",
      55, 74);
  const Harmony arp = Chart(
      "Am F C G  Am F C G  Am F Dm E  F G Em Am  Dm G Esus4 E", 57, 71);
  PadBars(song, h, 0, 20, 0.45, 1000, 0.5);
  ArpBars(song, arp, 0, 20, "01232121", 0, 0.5, 0.28, 0.2, 0.35);
  for (int bar = 0; bar < 4; ++bar)
    song.Add(music::inst::Bell(MidiHz(h.voicings[std::size_t(bar)].back() + 12), 0.8), bar * kBar,
             0.6, 0.3, 0.6);
  song.Add(music::inst::Bell(MidiHz(h.voicings[12].back() + 12), 0.7), 12 * kBar, 0.5, 0.3, 0.6);

  // Bass: the root held through the bar, walking to the fifth on beat 4 once
  // the tune has come in.
  for (int bar = 0; bar < 20; ++bar) {
    const Chord& c = h.chords[std::size_t(bar)];
    const int root = BassNote(c, 40);
    auto bass = [&](int midi, double beat, double beats, double vel) {
      song.Add(music::inst::SoftBass(MidiHz(midi), song.Seconds(beats) * 0.95, vel), beat, 0.5,
               0.0, 0.1);
    };
    if (bar < 4) {
      bass(root, bar * kBar, 4, 0.8);
    } else {
      bass(root, bar * kBar, 3, 0.85);
      bass(root + 7 > 52 ? root - 5 : root + 7, bar * kBar + 3, 1, 0.7);
    }
  }

  auto flute = [&](const Note& n) {
    return music::inst::Flute(MidiHz(n.midi), song.Seconds(n.beats), n.velocity, song.NextSeed());
  };
  Melody(song,
         "a4 - - - c5 - e5 - | f5 - - - e5 - c5 - | e5 - - - d5 - c5 - | d5 - - - - - . . |"
         "a4 - - - c5 - e5 - | a5 - - - g5 - f5 - | f5 - e5 - d5 - c5 - | b4 - - - g#4 - - - |"
         "c5 - f5 - a5 - - - | g5 - - - f5 - d5 - | e5 - - - g5 - b5 - | a5 - - - - - . . |"
         "f5 - - - e5 - d5 - | d5 - - - b4 - c5 d5 | e5 - - - - - d5 - | b4 - - - g#4 - - -",
         4, 0.55, 0.3, 0.45, flute);

  // Percussion stays light: a shaker from the start, a soft kick under the
  // tune, a brushed snare on beat 3 in the second phrase.
  auto shaker = [&](double v) { return music::inst::Shaker(v, song.NextSeed()); };
  auto kick = [&](double v) { return music::inst::Kick(v); };
  auto snare = [&](double v) { return music::inst::Snare(v, song.NextSeed()); };
  for (int bar = 0; bar < 20; ++bar) {
    Drum(song, bar < 4 ? "..o...o...o...o." : "..o...x...o...x.", bar, 0.5, 0.2, shaker);
    if (bar >= 4) Drum(song, "x.......o.......", bar, 0.3, 0.0, kick);
    if (bar >= 12) Drum(song, "........o.......", bar, 0.22, 0.4, snare);
  }
  return song.Finish(kMusicPeakDb);
}

std::vector<std::int16_t> Battle() {
  // D minor at 140 bpm, 24 bars. Eight bars of pulsing bass, stabs and drums
  // with a call in the lead; eight bars of the full tune; a climbing bridge
  // over a held-breath ending that rolls into the top with a crash.
  Song song(140, 24 * 4, 0.75);
  const Harmony h = Chart(
      "Dm Bb C A  Dm Bb C A |"
      " Gm Dm Bb A  Gm Dm Eb A |"
      " Bb C Dm Dm  Bb C A A",
      57, 72);

  // Bass: driving eighths on the root with a jump to the octave; sixteenths
  // for the last two bars.
  for (int bar = 0; bar < 24; ++bar) {
    const int root = BassNote(h.chords[std::size_t(bar)], 33);
    const bool rush = bar >= 22;
    const int steps = rush ? 16 : 8;
    for (int step = 0; step < steps; ++step) {
      const bool octave = !rush && step == 6;
      double vel = rush ? 0.5 + 0.03 * step : 0.65;  // the rush swells into the top
      if (octave) vel = 0.9;
      if (step % (steps / 2) == 0) vel = 1.0;  // beats 1 and 3
      song.Add(music::inst::DriveBass(MidiHz(root + (octave ? 12 : 0)),
                                      song.Seconds(kBar / steps) * 0.8, vel),
               bar * kBar + step * kBar / steps, 0.65, 0.0, 0.05);
    }
  }

  // Stabs on the syncopation in the first part, a dark pad under the rest.
  for (int bar = 0; bar < 8; ++bar)
    for (const Note& n : music::Hits("x.....x...x.....", kBar / 16, bar * kBar))
      for (int midi : h.voicings[std::size_t(bar)])
        song.Add(music::inst::Stab(MidiHz(midi), song.Seconds(0.35), n.velocity), n.beat, 0.6, 0.1,
                 0.25);
  PadBars(song, h, 8, 24, 0.35, 1400, 0.35);
  for (int bar = 16; bar < 22; ++bar)
    for (const Note& n : music::Hits("x.....x...x.....", kBar / 16, bar * kBar))
      for (int midi : h.voicings[std::size_t(bar)])
        song.Add(music::inst::Stab(MidiHz(midi), song.Seconds(0.3), n.velocity * 0.7), n.beat, 0.5,
                 0.1, 0.25);

  auto lead = [&](const Note& n) {
    return music::inst::PulseLead(MidiHz(n.midi), song.Seconds(n.beats) * 0.92, n.velocity);
  };
  Melody(song,
         "d5 . d5 e5 f5 - e5 d5 | d5 - - - . . . . | c5 . c5 d5 e5 - d5 c5 | c#5 - - - e5 - - -",
         4, 0.7, 0.3, 0.25, lead);
  Melody(song,
         "d5 - - - bb4 - c5 d5 | f5 - - - e5 - d5 - | d5 - - - c5 - bb4 - | a4 - - - c#5 - e5 - |"
         "d5 - - - bb4 - c5 d5 | f5 - - - a5 - g5 f5 | g5 - - - f5 - eb5 - | e5 - - - c#5 - a4 - |"
         "f5 - - - - - d5 - | e5 - - - g5 - - - | a5 - - - - - - - | a5 - g5 - f5 - e5 - |"
         "bb5 - - - a5 - f5 - | g5 - - - - - e5 - | a5 - - - - - - - | . . . . . . . .",
         8, 0.7, 0.3, 0.25, lead);

  auto kick = [&](double v) { return music::inst::Kick(v); };
  auto snare = [&](double v) { return music::inst::Snare(v, song.NextSeed()); };
  auto hat = [&](double v) { return music::inst::Hat(v, false, song.NextSeed()); };
  auto openHat = [&](double v) { return music::inst::Hat(v, true, song.NextSeed()); };
  auto crash = [&](double v) { return music::inst::Crash(v, song.NextSeed()); };
  for (int bar = 0; bar < 24; ++bar) {
    const bool verse = bar >= 8 && bar < 16;
    if (bar < 22) {
      Drum(song, verse ? "x.....x.x.x....." : "x...x...x...x...", bar, 0.6, 0.0, kick);
      Drum(song, "....x.......x...", bar, 0.6, 0.2, snare);
      Drum(song, bar < 4 ? "o.x.o.x.o.x.o.x." : "xoxoxoxoxoxoxoxo", bar, 0.55, 0.0, hat);
      if (verse) Drum(song, "..............x.", bar, 0.2, 0.1, openHat);
    } else if (bar == 22) {
      Drum(song, "x...x...x...x...", bar, 0.6, 0.0, kick);
      Drum(song, "o.o.o.o.x.x.x.x.", bar, 0.5, 0.2, snare);
      Drum(song, "xoxoxoxoxoxoxoxo", bar, 0.55, 0.0, hat);
    } else {
      // The roll into the top of the loop.
      Drum(song, "x.......x.......", bar, 0.6, 0.0, kick);
      Drum(song, "oooooooo", bar, 0.35, 0.2, snare);
      Drum(song, "........xxxxxxxx", bar, 0.55, 0.2, snare);
      const int toms[] = {50, 47, 43, 40};
      for (int k = 0; k < 4; ++k)
        song.Add(music::inst::Tom(MidiHz(toms[k]), 0.9), bar * kBar + 2 + 0.5 * k, 0.5, 0.0, 0.2);
    }
  }
  for (int bar : {0, 8, 16}) Drum(song, "x...............", bar, 0.5, 0.3, crash);
  return song.Finish(kMusicPeakDb);
}

std::vector<std::int16_t> Victory() {
  // C major at 100 bpm, 20 bars: a brass tune over strings, rippling plucks
  // and a walking bass, a light march underneath; a quiet four-bar turn with
  // bells leads back to the top with a snare roll.
  Song song(100, 20 * 4, 0.75);
  const Harmony h = Chart(
      "C G/B Am F  C G F G |"
      " F G Em Am  F G C C |"
      " Am F Dm G",
      55, 72);
  PadBars(song, h, 0, 20, 0.35, 1600, 0.45);
  ArpBars(song, h, 0, 16, "02120212", 1, 0.35, 0.3, 0.15, 0.3);

  // Walking bass: root, root, fifth, then a scale step into the next bar's
  // bass note.
  constexpr int kScale[] = {0, 2, 4, 5, 7, 9, 11};
  auto inScale = [&](int midi) {
    return std::find(std::begin(kScale), std::end(kScale), ((midi % 12) + 12) % 12) !=
           std::end(kScale);
  };
  for (int bar = 0; bar < 20; ++bar) {
    const int root = BassNote(h.chords[std::size_t(bar)], 36);
    const int next = BassNote(h.chords[std::size_t((bar + 1) % 20)], 36);
    const int fifth = root + 7 > 50 ? root - 5 : root + 7;
    int approach = next > root ? next - 2 : next + 2;
    if (!inScale(approach)) approach += next > root ? 1 : -1;
    if (next == root) approach = fifth + (inScale(fifth + 2) ? 2 : 1);
    const int line[] = {root, root, fifth, approach};
    for (int beat = 0; beat < 4; ++beat)
      song.Add(music::inst::SoftBass(MidiHz(line[beat]), song.Seconds(0.85), beat == 0 ? 0.9 : 0.7),
               bar * kBar + beat, 0.5, 0.0, 0.1);
  }

  auto brass = [&](const Note& n) {
    return music::inst::Brass(MidiHz(n.midi), song.Seconds(n.beats) * 0.95, n.velocity);
  };
  constexpr std::string_view kFirstPhrase =
      "c5 - - g4 c5 - e5 - | d5 - - - b4 - g4 - | c5 - - - e5 - a5 - | a5 - g5 - f5 - - - |"
      "e5 - - - g5 - c6 - | b5 - - - a5 - g5 - | a5 - g5 - f5 - e5 - | d5 - - - - - . .";
  constexpr std::string_view kSecondPhrase =
      "c5 - f5 - a5 - - - | b4 - d5 - g5 - - - | g5 - - - e5 - b4 - | c5 - - - e5 - - - |"
      "f5 - - - a5 - c6 - | b5 - - - d6 - - - | c6 - - - - - - - | . . . . g5 - e5 -";
  Melody(song, kFirstPhrase, 0, 0.9, 0.25, 0.35, brass);
  Melody(song, kSecondPhrase, 8, 0.9, 0.25, 0.35, brass);
  // Bells double the second phrase an octave up.
  auto bell = [&](const Note& n) { return music::inst::Bell(MidiHz(n.midi + 12), n.velocity); };
  Melody(song, kSecondPhrase, 8, 0.3, 0.2, 0.5, bell);
  Melody(song,
         "e5 - - - a4 - - - | c5 - - - f5 - - - | d5 - - - f5 - - - | b4 - - - d5 - g5 -", 16,
         0.5, 0.3, 0.6, bell);

  auto kick = [&](double v) { return music::inst::Kick(v); };
  auto snare = [&](double v) { return music::inst::Snare(v, song.NextSeed()); };
  auto hat = [&](double v) { return music::inst::Hat(v, false, song.NextSeed()); };
  auto crash = [&](double v) { return music::inst::Crash(v, song.NextSeed()); };
  for (int bar = 0; bar < 20; ++bar) {
    if (bar < 16) {
      Drum(song, "x.......x.....o.", bar, 0.45, 0.0, kick);
      Drum(song, "....x.......x...", bar, 0.35, 0.3, snare);
      Drum(song, "o.o.o.o.o.o.o.o.", bar, 0.25, 0.0, hat);
    } else if (bar < 19) {
      Drum(song, "x...............", bar, 0.35, 0.0, kick);
      Drum(song, "o...o...o...o...", bar, 0.2, 0.0, hat);
    } else {
      Drum(song, "x.......x.......", bar, 0.4, 0.0, kick);
      Drum(song, "........oooooooo", bar, 0.25, 0.3, snare);
      Drum(song, "............xxxx", bar, 0.3, 0.3, snare);
    }
  }
  for (int bar : {0, 8}) Drum(song, "x...............", bar, 0.4, 0.4, crash);
  return song.Finish(kMusicPeakDb);
}

}  // namespace assetgen::pieces
