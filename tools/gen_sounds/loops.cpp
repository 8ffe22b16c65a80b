// The looping sounds of play: the helicopter's rotor under every game, and the two
// loops that together make the music of a boss fight. Every voice wraps around the
// seam and every steady tone runs whole cycles over the loop, so a loop repeats
// without a click.
#include <cmath>
#include <memory>

#include "tools/gen_sounds/sounds.h"

namespace sounds {
namespace {

using synth::Filter;
using synth::Oscillator;
using synth::Random;

// White noise run through a low-pass filter around the loop.
synth::Sound LoopedNoise(int rate, int channels, std::size_t frames, double hz, double q,
                         std::uint64_t seed) {
  synth::Sound n = Blank(rate, 16, channels, frames);
  Random rng(seed);
  for (double& v : n.samples) v = rng.Bipolar();
  auto left = std::make_shared<Filter>(rate);
  auto right = std::make_shared<Filter>(rate);
  ProcessLoop(n, [=](double l, double r) { return std::pair{left->Low(l, hz, q), right->Low(r, hz, q)}; });
  return n;
}

void Mix(synth::Sound& into, const synth::Sound& from, double gain) {
  for (std::size_t i = 0; i < into.samples.size(); ++i) into.samples[i] += gain * from.samples[i];
}

// Kick, snare and closed hat of the boss riff, each one hit at time 0.
std::pair<double, double> Kick(Oscillator& o, double t) {
  const double v = o.Sine(46.0 + 110.0 * std::exp(-t / 0.025)) * synth::Strike(t, 0.001, 0.13);
  return {v, v};
}

}  // namespace

// Two-bladed main rotor slapping the air twelve times a second over a turbine
// whine and a low engine rumble.
synth::Sound Rotor() {
  constexpr std::size_t kFrames = 57881;  // 5.25 s
  constexpr int kRate = 11025;
  constexpr int kSlaps = 64;
  synth::Sound s = Blank(kRate, 16, 1, kFrames);
  const double loopSeconds = static_cast<double>(kFrames) / kRate;
  Random rng(0x5071);
  for (int i = 0; i < kSlaps; ++i) {
    const double start = loopSeconds * i / kSlaps;
    // The advancing blade is louder than the retreating one: "WHOP-whop".
    const double gain = (i % 2 == 0 ? 1.0 : 0.72) * rng.Range(0.9, 1.08);
    Random noise(0x5100 + static_cast<std::uint64_t>(i));
    auto thwop = std::make_shared<Filter>(kRate);
    auto air = std::make_shared<Filter>(kRate);
    Place(s, start, 0.13, true, [=, &noise](double t) {
      const double n = noise.Bipolar();
      const double v = gain * (thwop->Band(n, 210.0, 1.6) * 2.4 * synth::Strike(t, 0.003, 0.022) +
                               air->Low(n, 700.0) * 0.5 * synth::Strike(t, 0.002, 0.012));
      return std::pair{v, v};
    });
  }
  const synth::Sound rumble = LoopedNoise(kRate, 1, kFrames, 110.0, 0.9, 0x5072);
  Mix(s, rumble, 0.55);

  Oscillator whine(kRate);
  const double whineHz = LoopHz(2240.0, kFrames, kRate);
  for (std::size_t f = 0; f < kFrames; ++f) {
    const double x = static_cast<double>(f) / kFrames;
    // Frequency wander of zero mean keeps the whine's cycles whole over the loop.
    const double hz = whineHz + 9.0 * std::cos(synth::kTwoPi * 3.0 * x);
    const double slapPhase = std::fmod(x * kSlaps, 1.0);
    s.At(f, 0) += whine.Sine(hz) * 0.035 * (0.85 + 0.15 * std::cos(synth::kTwoPi * slapPhase));
  }
  RotateToQuietStart(s, -60, 0);
  return s;
}

// One bar of a driving riff at 150 beats a minute: a growling sixteenth-note bass
// line in E minor over kick and snare.
synth::Sound BossRiff() {
  constexpr std::size_t kFrames = 17640;  // 1.60 s, one bar
  constexpr int kRate = 11025;
  constexpr double kSixteenth = 0.1;
  synth::Sound s = Blank(kRate, 16, 2, kFrames);
  static constexpr int kBass[16] = {40, 40, 52, 40, 43, 40, 46, 45, 40, 40, 52, 40, 50, 47, 43, 42};
  for (int i = 0; i < 16; ++i) {
    const double hz = synth::NoteHz(kBass[i]);
    const double accent = i % 4 == 0 ? 1.0 : 0.8;
    auto a = std::make_shared<Oscillator>(kRate);
    auto b = std::make_shared<Oscillator>(kRate, 0.3);
    auto f = std::make_shared<Filter>(kRate);
    Place(s, i * kSixteenth, 0.12, true, [=](double t) {
      const double raw = a->Saw(hz) + b->Saw(hz * 1.006);
      const double cutoff = 220.0 + 1500.0 * accent * std::exp(-t / 0.045);
      const double v = std::tanh(1.6 * f->Low(raw, cutoff, 3.2)) * 0.55 *
                       synth::Adsr(t, 0.085, 0.002, 0.03, 0.7, 0.025) * accent;
      return std::pair{v, v};
    });
  }
  for (int i : {0, 6, 8}) {
    auto o = std::make_shared<Oscillator>(kRate);
    Place(s, i * kSixteenth, 0.5, true, [=](double t) {
      const auto [l, r] = Kick(*o, t);
      return std::pair{l * 0.95, r * 0.95};
    });
  }
  for (int i : {4, 12}) {
    Random noise(0x7100 + static_cast<std::uint64_t>(i));
    auto band = std::make_shared<Filter>(kRate);
    auto tone = std::make_shared<Oscillator>(kRate);
    Place(s, i * kSixteenth, 0.35, true, [=, &noise](double t) mutable {
      const double n = band->Band(noise.Bipolar(), 2100.0, 0.8) * synth::Strike(t, 0.001, 0.075);
      const double body = tone->Sine(185.0) * synth::Strike(t, 0.001, 0.035);
      const double l = 1.1 * n * (1.0 + 0.15 * noise.Bipolar()) + 0.5 * body;
      const double r = 1.1 * n * (1.0 + 0.15 * noise.Bipolar()) + 0.5 * body;
      return std::pair{l * 0.7, r * 0.7};
    });
  }
  for (int i = 0; i < 16; i += 2) {
    Random noise(0x7200 + static_cast<std::uint64_t>(i));
    auto high = std::make_shared<Filter>(kRate);
    const double pan = i % 4 == 0 ? -0.4 : 0.4;
    Place(s, i * kSixteenth, 0.08, true, [=, &noise](double t) mutable {
      const double v = high->High(noise.Bipolar(), 3500.0) * synth::Strike(t, 0.0005, 0.012) * 0.22;
      return synth::Pan(v, pan);
    });
  }
  auto room = std::make_shared<synth::Reverb>(kRate, 0.35, 0.4);
  ProcessLoop(s, [=](double l, double r) {
    const auto [wl, wr] = room->Step(0.5 * (l + r));
    return std::pair{l + 0.22 * wl, r + 0.22 * wr};
  });
  // At most 10 ms early: the downbeat stays where the ear expects it.
  RotateToQuietStart(s, -110, 0);
  return s;
}

// The dark half of the boss music, looped beside the riff: a detuned power-fifth
// drone whose filter opens and closes once a loop, a high semitone wail that
// drifts across the stereo field, and the grind of machinery. It has no beat of its
// own, so it sits with the riff however their different lengths line up.
synth::Sound BossDrone() {
  constexpr std::size_t kFrames = 48951;  // 2.22 s
  constexpr int kRate = 22050;
  synth::Sound pad = Blank(kRate, 16, 2, kFrames);
  struct Voice {
    double midi;
    double cyclesOff;  // detuning in whole cycles over the loop
    double pan;
    double gain;
  };
  static constexpr Voice kVoices[] = {{28, 0, 0.0, 0.5},  {40, 0, -0.5, 0.45}, {40, 1, 0.5, 0.45},
                                      {47, 0, -0.3, 0.3}, {47, -1, 0.3, 0.3},  {52, 1, 0.0, 0.2}};
  const double cycle = static_cast<double>(kRate) / kFrames;
  for (const Voice& v : kVoices) {
    Oscillator o(kRate, v.pan * 0.25 + 0.3);
    const double hz = LoopHz(synth::NoteHz(v.midi), kFrames, kRate) + v.cyclesOff * cycle;
    for (std::size_t f = 0; f < kFrames; ++f) {
      const auto [l, r] = synth::Pan(o.Saw(hz) * v.gain, v.pan);
      pad.At(f, 0) += l;
      pad.At(f, 1) += r;
    }
  }
  auto fl = std::make_shared<Filter>(kRate);
  auto fr = std::make_shared<Filter>(kRate);
  auto frame = std::make_shared<std::size_t>(0);
  ProcessLoop(pad, [=](double l, double r) {
    const double x = static_cast<double>((*frame)++ % kFrames) / kFrames;
    const double cutoff = 240.0 + 900.0 * (0.5 - 0.5 * std::cos(synth::kTwoPi * x));
    return std::pair{fl->Low(l, cutoff, 2.2), fr->Low(r, cutoff, 2.2)};
  });

  synth::Sound s = Blank(kRate, 16, 2, kFrames);
  Mix(s, pad, 0.55);
  Oscillator e5(kRate), f5(kRate);
  const double eHz = LoopHz(synth::NoteHz(76), kFrames, kRate);
  const double fHz = LoopHz(synth::NoteHz(77), kFrames, kRate);
  for (std::size_t f = 0; f < kFrames; ++f) {
    const double x = static_cast<double>(f) / kFrames;
    const double swing = 0.5 - 0.5 * std::cos(synth::kTwoPi * x);
    const double vibrato = 1.0 + 0.004 * std::sin(synth::kTwoPi * 11.0 * x);
    const double tremolo = 0.75 + 0.25 * std::cos(synth::kTwoPi * 6.0 * x);
    const double wail = (e5.Sine(eHz * vibrato) * (1.0 - swing) + f5.Sine(fHz * vibrato) * swing) *
                        tremolo * 0.09;
    const auto [l, r] = synth::Pan(wail, 0.7 * std::sin(synth::kTwoPi * x));
    s.At(f, 0) += l;
    s.At(f, 1) += r;
  }
  synth::Sound grind = LoopedNoise(kRate, 2, kFrames, 2600.0, 3.0, 0x9A11);
  for (std::size_t f = 0; f < kFrames; ++f) {
    const double x = static_cast<double>(f) / kFrames;
    const double g = 0.05 + 0.04 * std::cos(synth::kTwoPi * 4.0 * x + 1.0);
    s.At(f, 0) += grind.At(f, 0) * g;
    s.At(f, 1) += grind.At(f, 1) * g;
  }
  auto room = std::make_shared<synth::Reverb>(kRate, 0.6, 0.35);
  ProcessLoop(s, [=](double l, double r) {
    const auto [wl, wr] = room->Step(0.5 * (l + r));
    return std::pair{l + 0.3 * wl, r + 0.3 * wr};
  });
  RotateToQuietStart(s, 0, static_cast<long>(kFrames) - 1);
  return s;
}

}  // namespace sounds
