// Each effect is a handful of layers; the comments say what the player should
// hear. Effects restart when replayed, so every one starts on its loudest part
// within a few milliseconds and stays well under 1.5 s.
#include "sound/effects.h"

#include <cmath>
#include <tuple>

#include "sound/synth.h"

namespace assetgen::effects {

namespace {

using synth::Layer;
using synth::Wave;

// Full-level effects sit 3 dB under full scale so two at once rarely clip in
// the mixer; the pointer ticks are softer because they repeat on every move.
constexpr double kEffectDb = -3.0;
constexpr double kTickDb = -12.0;
constexpr double kQuietTickDb = -15.0;

Layer Make(Wave wave, double hz, double attack, double sustain, double decay, double gain) {
  Layer l;
  l.wave = wave;
  l.hz = hz;
  l.env.attack = attack;
  l.env.sustain = sustain;
  l.env.decay = decay;
  l.gain = gain;
  return l;
}

// White noise: a new random value every sample.
Layer Hiss(double attack, double sustain, double decay, double gain) {
  return Make(Wave::Noise, 44100, attack, sustain, decay, gain);
}

std::vector<float> BoltCast() {
  // A rising magical zap: a thin pulse gliding up a fifth and more, a bright
  // sine riding an octave above with a fast shimmer, a breath of sparkle.
  Layer pulse = Make(Wave::Square, 520, 0.002, 0.03, 0.09, 0.55);
  pulse.duty = 0.25;
  pulse.dutySlide = 1.5;
  pulse.slide = 9;
  pulse.lowpass = 5000;
  pulse.env.curve = 1.5;
  Layer ring = Make(Wave::Sine, 1040, 0.002, 0.02, 0.08, 0.5);
  ring.slide = 9;
  ring.vibratoDepth = 0.6;
  ring.vibratoHz = 40;
  Layer spark = Hiss(0.001, 0.0, 0.035, 0.22);
  spark.highpass = 4500;
  spark.seed = 108;
  return synth::RenderEffect({pulse, ring, spark});
}

std::vector<float> SerpentSwing() {
  // A quick hissing swipe: noise whose brightness falls as the blow passes.
  Layer hiss = Hiss(0.01, 0.03, 0.14, 1.0);
  hiss.lowpass = 7000;
  hiss.lowpassSweep = -9;
  hiss.lowpassRes = 0.4;
  hiss.highpass = 600;
  hiss.env.curve = 1.3;
  hiss.seed = 111;
  Layer whistle = hiss;
  whistle.lowpass = 4200;
  whistle.lowpassRes = 0.85;
  whistle.gain = 0.45;
  whistle.seed = 1111;
  return synth::RenderEffect({hiss, whistle});
}

std::vector<float> BoltHit() {
  // A bright crackling pop: a falling blip, a crackle of chopped noise and a
  // small low knock underneath.
  Layer blip = Make(Wave::Square, 1400, 0.001, 0.005, 0.05, 0.5);
  blip.slide = -18;
  blip.lowpass = 8000;
  Layer crackle = Make(Wave::Noise, 7000, 0.001, 0.01, 0.085, 0.8);
  crackle.tremoloDepth = 0.9;
  crackle.tremoloHz = 95;
  crackle.highpass = 1500;
  crackle.env.curve = 2;
  crackle.seed = 122;
  Layer knock = Make(Wave::Sine, 190, 0.001, 0.0, 0.05, 0.5);
  knock.slide = -10;
  return synth::RenderEffect({blip, crackle, knock});
}

std::vector<float> SerpentHit() {
  // A soft fleshy thud with a tick of noise on top: the heroine is bitten.
  Layer thud = Make(Wave::Sine, 170, 0.002, 0.02, 0.12, 1.0);
  thud.slide = -9;
  thud.env.curve = 1.5;
  Layer body = thud;
  body.wave = Wave::Triangle;
  body.hz = 340;
  body.gain = 0.3;
  Layer flesh = Hiss(0.001, 0.0, 0.045, 0.4);
  flesh.lowpass = 2500;
  flesh.seed = 123;
  Layer tick = Hiss(0.0005, 0.0, 0.008, 0.5);
  tick.highpass = 3000;
  tick.seed = 1231;
  return synth::RenderEffect({thud, body, flesh, tick});
}

std::vector<float> SlideDash() {
  // An airy dash: a band of noise swept up and back down over the slide's
  // first third of a second.
  Layer air = Hiss(0.015, 0.08, 0.2, 1.0);
  air.lowpass = 700;
  air.lowpassSweep = 28;
  air.lowpassAccel = -190;
  air.lowpassRes = 0.6;
  air.highpass = 350;
  air.env.curve = 1.2;
  air.seed = 124;
  Layer whistle = air;
  whistle.lowpassRes = 0.88;
  whistle.gain = 0.35;
  whistle.seed = 1241;
  return synth::RenderEffect({air, whistle});
}

std::vector<float> BruteSwing() {
  // The large monster's blow: a heavier, lower, slower whoosh with a body.
  Layer air = Hiss(0.02, 0.06, 0.22, 1.0);
  air.lowpass = 2200;
  air.lowpassSweep = -6;
  air.lowpassRes = 0.5;
  air.highpass = 150;
  air.env.curve = 1.2;
  air.seed = 125;
  Layer whump = Make(Wave::Sine, 110, 0.02, 0.06, 0.2, 0.45);
  whump.slide = -3;
  return synth::RenderEffect({air, whump});
}

std::vector<float> BruteHit() {
  // A heavy thump: a low sine that drops away, a burst of dark noise and a
  // little grit so it reads on small speakers.
  Layer drop = Make(Wave::Sine, 140, 0.002, 0.03, 0.26, 1.0);
  drop.slide = -8;
  drop.minHz = 38;
  drop.env.punch = 0.3;
  drop.env.curve = 1.6;
  Layer dirt = Hiss(0.001, 0.0, 0.12, 0.6);
  dirt.lowpass = 1200;
  dirt.lowpassSweep = -5;
  dirt.env.curve = 2;
  dirt.seed = 126;
  // Low thumps vanish on small speakers; a mid-range knock carries it there.
  Layer grit = Make(Wave::Square, 110, 0.002, 0.02, 0.12, 0.35);
  grit.slide = -6;
  grit.minHz = 40;
  grit.lowpass = 900;
  return synth::RenderEffect({drop, dirt, grit});
}

std::vector<float> TongueLash() {
  // A wet elastic "thwip": a fast upward bend, then a gurgling noisy tail.
  Layer bend = Make(Wave::Triangle, 200, 0.001, 0.02, 0.07, 0.8);
  bend.slide = 40;
  bend.maxHz = 1600;
  bend.env.curve = 1.5;
  Layer tail = Hiss(0.005, 0.02, 0.16, 0.6);
  tail.at = 0.05;
  tail.lowpass = 3000;
  tail.lowpassSweep = -8;
  tail.lowpassRes = 0.6;
  tail.tremoloDepth = 0.5;
  tail.tremoloHz = 30;
  tail.env.curve = 1.5;
  tail.seed = 127;
  return synth::RenderEffect({bend, tail});
}

std::vector<float> TongueHit() {
  // A sticky slap, then a short gurgle as the tongue lets go.
  Layer slap = Hiss(0.001, 0.005, 0.05, 1.0);
  slap.lowpass = 3500;
  slap.lowpassRes = 0.3;
  slap.env.curve = 2;
  slap.seed = 128;
  Layer body = Make(Wave::Sine, 220, 0.001, 0.0, 0.05, 0.5);
  body.slide = -10;
  // The gurgle is a run of bubbles: short upward blips that keep restarting,
  // two streams at different rates so they never line up.
  Layer bubbles = Make(Wave::Sine, 260, 0.01, 0.08, 0.14, 0.6);
  bubbles.at = 0.05;
  bubbles.slide = 9;
  bubbles.repeat = 0.037;
  bubbles.tremoloDepth = 0.7;
  bubbles.tremoloHz = 27;
  Layer more = bubbles;
  more.hz = 340;
  more.repeat = 0.029;
  more.at = 0.065;
  more.gain = 0.4;
  return synth::RenderEffect({slap, body, bubbles, more});
}

std::vector<float> SpawnGong() {
  // Monsters emerge: a low struck gong on A with inharmonic partials that
  // shimmer as they fade, over a rumble that swells and dies away. The upper
  // partials are what a small speaker plays of it.
  constexpr double kRoot = 110.0;
  struct Partial {
    double ratio, gain, decay;
  };
  constexpr Partial kPartials[] = {{1.0, 1.0, 0.95},  {2.01, 0.55, 0.8}, {2.76, 0.5, 0.7},
                                   {3.9, 0.35, 0.5},  {5.4, 0.25, 0.4},  {6.8, 0.15, 0.25},
                                   {8.2, 0.12, 0.2},  {11.3, 0.08, 0.12}};
  std::vector<Layer> layers;
  for (const Partial& p : kPartials) {
    Layer l = Make(Wave::Sine, kRoot * p.ratio, 0.003, 0.0, p.decay, p.gain);
    l.vibratoDepth = 0.08;
    l.vibratoHz = 3 + p.ratio;
    l.slide = -0.15;
    l.env.curve = 1.4;
    layers.push_back(l);
  }
  Layer rumble = Make(Wave::Noise, 220, 0.25, 0.3, 0.45, 0.9);
  rumble.lowpass = 300;
  rumble.lowpassRes = 0.3;
  rumble.seed = 129;
  layers.push_back(rumble);
  return synth::RenderEffect(layers);
}

std::vector<float> Dying() {
  // A monster goes down: a wobbling tone falling more than an octave, then
  // noise like a last breath.
  Layer fall = Make(Wave::Square, 660, 0.002, 0.05, 0.25, 0.6);
  fall.dutySlide = -1;
  fall.slide = -4;
  fall.vibratoDepth = 0.6;
  fall.vibratoHz = 12;
  fall.lowpass = 3000;
  fall.lowpassSweep = -3;
  Layer breath = Make(Wave::Noise, 3000, 0.02, 0.05, 0.25, 0.35);
  breath.at = 0.08;
  breath.lowpass = 2000;
  breath.lowpassSweep = -4;
  breath.seed = 130;
  return synth::RenderEffect({fall, breath});
}

// A soft pointer tick: a sine blip that is gone in a few hundredths of a second.
std::vector<float> Tick(double hz, double decay, std::uint32_t seed) {
  Layer blip = Make(Wave::Sine, hz, 0.001, 0.0, decay, 1.0);
  blip.env.curve = 2;
  Layer edge = Hiss(0.0005, 0.0, 0.004, 0.15);
  edge.highpass = 5000;
  edge.seed = seed;
  return synth::RenderEffect({blip, edge});
}

std::vector<float> TitleHover() { return Tick(2600, 0.035, 131); }
std::vector<float> BaseHover() { return Tick(1900, 0.035, 134); }
std::vector<float> CloseHover() { return Tick(3200, 0.025, 136); }

std::vector<float> UpgradeHover() {
  // The quietest tick: it plays on every row-to-row move.
  Layer blip = Make(Wave::Triangle, 2300, 0.001, 0.0, 0.022, 1.0);
  blip.lowpass = 4000;
  blip.env.curve = 2;
  return synth::RenderEffect({blip});
}

std::vector<float> SallyHover() {
  // A tick with a glint after it: the button that starts a battle.
  Layer blip = Make(Wave::Sine, 2100, 0.001, 0.0, 0.03, 1.0);
  blip.env.curve = 2;
  Layer glint = Make(Wave::Sine, 3150, 0.002, 0.0, 0.055, 0.5);
  glint.at = 0.02;
  glint.vibratoDepth = 1;
  glint.vibratoHz = 60;
  glint.env.curve = 1.5;
  return synth::RenderEffect({blip, glint});
}

std::vector<float> TitleConfirm() {
  // A bright two-note chime, C6 then G6, each note struck.
  std::vector<Layer> layers;
  for (const auto& [hz, at, decay] : {std::tuple{1046.5, 0.0, 0.12}, {1568.0, 0.075, 0.21}}) {
    Layer chime = Make(Wave::Triangle, hz, 0.002, 0.01, decay, 1.0);
    chime.at = at;
    chime.env.curve = 1.5;
    Layer octave = chime;
    octave.wave = Wave::Sine;
    octave.hz = hz * 2;
    octave.gain = 0.35;
    Layer edge = chime;
    edge.wave = Wave::Square;
    edge.duty = 0.125;
    edge.lowpass = 5000;
    edge.gain = 0.15;
    layers.insert(layers.end(), {chime, octave, edge});
  }
  return synth::RenderEffect(layers);
}

std::vector<float> BaseConfirm() {
  // A click and a short chime on E6.
  Layer click = Hiss(0.0005, 0.0, 0.004, 0.6);
  click.highpass = 2000;
  click.seed = 133;
  Layer chime = Make(Wave::Sine, 1318.5, 0.002, 0.02, 0.17, 1.0);
  chime.env.curve = 1.7;
  Layer over = chime;
  over.hz = 2637;
  over.gain = 0.3;
  Layer under = chime;
  under.wave = Wave::Triangle;
  under.hz = 659.3;
  under.gain = 0.3;
  return synth::RenderEffect({click, chime, over, under});
}

std::vector<float> Close() {
  // Cancel / back: two notes stepping down a fourth, B5 to F#5.
  Layer blip = Make(Wave::Square, 987.8, 0.002, 0.1, 0.05, 0.5);
  blip.duty = 0.25;
  blip.Arp(0.065, -5);
  blip.lowpass = 3500;
  Layer low = blip;
  low.wave = Wave::Triangle;
  low.hz = 493.9;
  low.lowpass = 0;
  return synth::RenderEffect({blip, low});
}

std::vector<float> SallyGo() {
  // The sortie: a rising D minor call (D F A, then the high D held) in brassy
  // saws, each note tongued, with a cymbal-like hit on the last. The battle
  // music starts in D minor right under it.
  constexpr double kD4 = 293.66;
  std::vector<Layer> layers;
  constexpr double kSteps[] = {0, 3, 7, 12};
  for (int k = 0; k < 4; ++k) {
    const bool last = k == 3;
    const double hz = kD4 * std::exp2(kSteps[k] / 12.0);
    auto brass = [&](Wave wave, double mult, double gain) {
      Layer l = Make(wave, hz * mult, 0.004, last ? 0.25 : 0.045, last ? 0.35 : 0.03, gain);
      l.at = 0.07 * k;
      l.lowpass = 1800 * mult;
      l.lowpassSweep = 1.5;
      l.lowpassRes = 0.2;
      l.duty = 0.3;
      if (last) {
        l.vibratoDepth = 0.12;
        l.vibratoHz = 6;
        l.env.curve = 1.3;
      }
      return l;
    };
    layers.push_back(brass(Wave::Saw, 1.0, 0.5));
    layers.push_back(brass(Wave::Saw, 1.006, 0.4));
    layers.push_back(brass(Wave::Square, 2.0, 0.25));
  }
  Layer hit = Hiss(0.001, 0.0, 0.14, 0.18);
  hit.at = 0.21;
  hit.highpass = 1200;
  hit.seed = 137;
  layers.push_back(hit);
  return synth::RenderEffect(layers);
}

std::vector<float> UpgradeBought() {
  // A coin (B5 up to E6) and a power-up sparkle of quick rising glints.
  Layer coin = Make(Wave::Square, 987.8, 0.002, 0.08, 0.18, 0.5);
  coin.Arp(0.07, 5);
  coin.lowpass = 6000;
  Layer sparkle = Make(Wave::Triangle, 1318.5, 0.002, 0.1, 0.2, 0.35);
  sparkle.at = 0.06;
  sparkle.slide = 8;
  sparkle.repeat = 0.05;
  Layer glow = Make(Wave::Sine, 2637, 0.002, 0.1, 0.15, 0.2);
  glow.at = 0.12;
  glow.tremoloDepth = 0.6;
  glow.tremoloHz = 30;
  return synth::RenderEffect({coin, sparkle, glow});
}

std::vector<float> PortalOpens() {
  // The way home opens: a C major ninth struck one note after another like
  // bells, trembling, over a swelling chord and a fizz of light. Its key is
  // the victory music's.
  constexpr double kNotes[] = {523.25, 659.26, 783.99, 987.77, 1174.66};
  std::vector<Layer> layers;
  double at = 0;
  for (double hz : kNotes) {
    Layer bell = Make(Wave::Sine, hz, 0.004, 0.1, 1.18 - 0.104 - at, 0.35);
    bell.at = at;
    bell.tremoloDepth = 0.3;
    bell.tremoloHz = 7;
    bell.slide = 0.04;
    bell.env.curve = 1.4;
    layers.push_back(bell);
    Layer partial = bell;
    partial.hz = hz * 2.0;
    partial.gain = 0.08;
    partial.env.decay *= 0.5;
    layers.push_back(partial);
    at += 0.08;
  }
  for (double hz : {261.63, 392.0}) {
    Layer swell = Make(Wave::Saw, hz, 0.4, 0.3, 0.45, 0.25);
    swell.lowpass = 400;
    swell.lowpassSweep = 2;
    layers.push_back(swell);
  }
  Layer fizz = Hiss(0.3, 0.3, 0.5, 0.06);
  fizz.highpass = 6000;
  fizz.tremoloDepth = 0.8;
  fizz.tremoloHz = 13;
  fizz.seed = 140;
  layers.push_back(fizz);
  return synth::RenderEffect(layers);
}

std::vector<float> PortalLeave() {
  // The heroine is carried off: noise and a tone both sweeping upward, and
  // sparkles climbing an arpeggio as she goes.
  Layer rush = Hiss(0.01, 0.3, 0.45, 0.8);
  rush.lowpass = 500;
  rush.lowpassSweep = 6;
  rush.lowpassRes = 0.6;
  rush.highpass = 200;
  rush.seed = 141;
  Layer rise = Make(Wave::Sine, 330, 0.005, 0.3, 0.45, 0.5);
  rise.slide = 3.5;
  rise.vibratoDepth = 0.4;
  rise.vibratoHz = 9;
  Layer sparkle = Make(Wave::Sine, 2637, 0.005, 0.3, 0.3, 0.3);
  sparkle.at = 0.15;
  sparkle.Arp(0.05, 5).Arp(0.1, 7).Arp(0.15, 12);
  sparkle.repeat = 0.2;
  sparkle.tremoloDepth = 0.5;
  sparkle.tremoloHz = 20;
  return synth::RenderEffect({rush, rise, sparkle});
}

std::vector<float> CrystalStruck() {
  // Glass clinks: high inharmonic partials ringing briefly after a sharp crack.
  struct Partial {
    double ratio, gain, decay;
  };
  constexpr double kRoot = 2793.8;
  constexpr Partial kPartials[] = {
      {1.0, 1.0, 0.25}, {2.32, 0.6, 0.18}, {4.25, 0.4, 0.12}, {6.63, 0.25, 0.08}};
  std::vector<Layer> layers;
  for (const Partial& p : kPartials) {
    Layer l = Make(Wave::Sine, kRoot * p.ratio, 0.0005, 0.0, p.decay, p.gain * 0.5);
    l.env.curve = 1.8;
    layers.push_back(l);
  }
  Layer crack = Hiss(0.0005, 0.0, 0.02, 0.45);
  crack.highpass = 2500;
  crack.env.curve = 2;
  crack.seed = 143;
  layers.push_back(crack);
  Layer knock = Make(Wave::Sine, 600, 0.001, 0.0, 0.04, 0.3);
  knock.slide = -6;
  layers.push_back(knock);
  return synth::RenderEffect(layers);
}

}  // namespace

const std::vector<EffectDesign>& AllEffects() {
  static const std::vector<EffectDesign> kAll = {
#define GH_EFFECT(name, id, level, synth, what) {id, what, k##level##Db, synth},
#include "app/asset_catalogue.inc"
  };
  return kAll;
}

}  // namespace assetgen::effects
