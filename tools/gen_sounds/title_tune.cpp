// The title music: an eight-bar tune in A minor that loops under the logo and
// credits pages. A pulse-wave lead with an echo sings over a pumping octave bass,
// a soft arpeggio and light drums, at 170 beats a minute.
#include <cmath>
#include <memory>

#include "tools/gen_sounds/sounds.h"

namespace sounds {
namespace {

using synth::Filter;
using synth::Oscillator;
using synth::Random;

constexpr int kRate = 8000;
constexpr std::size_t kFrames = 90320;  // 11.29 s: eight bars of four beats
constexpr double kBeat = 11.29 / 32.0;
constexpr double kEighth = kBeat / 2.0;

struct Note {
  int midi;  // 0 is a rest
  int eighths;
};

// Bar by bar over Am, F, C, G, Am, F, G, E; the last bar's G sharp leads back to
// the first bar's A.
constexpr Note kMelody[] = {
    {76, 2}, {81, 2}, {79, 1}, {76, 1}, {72, 2},           // Am
    {74, 2}, {72, 1}, {69, 1}, {77, 3}, {76, 1},           // F
    {76, 2}, {79, 2}, {84, 2}, {83, 1}, {79, 1},           // C
    {86, 3}, {83, 1}, {79, 2}, {0, 2},                     // G
    {76, 2}, {81, 2}, {83, 1}, {84, 1}, {83, 1}, {81, 1},  // Am
    {77, 2}, {81, 2}, {84, 2}, {81, 1}, {77, 1},           // F
    {79, 2}, {83, 2}, {86, 2}, {83, 1}, {86, 1},           // G
    {88, 3}, {86, 1}, {83, 2}, {80, 2},                    // E
};

constexpr int kRoots[8] = {45, 41, 48, 43, 45, 41, 43, 40};
constexpr int kChords[8][3] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62},
                               {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {56, 59, 64}};

}  // namespace

synth::Sound TitleTune() {
  synth::Sound lead = Blank(kRate, 16, 1, kFrames);
  double at = 0.0;
  for (const Note& n : kMelody) {
    const double length = n.eighths * kEighth;
    if (n.midi != 0) {
      const double hz = synth::NoteHz(n.midi);
      auto o = std::make_shared<Oscillator>(kRate);
      auto soften = std::make_shared<Filter>(kRate);
      const double held = length - 0.03;
      Place(lead, at, length + 0.08, true, [=](double t) {
        // Vibrato comes in once the note has sounded for a moment, as a player would.
        const double depth = 0.012 * std::clamp((t - 0.12) / 0.1, 0.0, 1.0);
        const double bend = 1.0 + depth * std::sin(synth::kTwoPi * 5.5 * t);
        const double v = soften->Low(o->Pulse(hz * bend, 0.25), 2600.0) *
                         synth::Adsr(t, held, 0.006, 0.08, 0.65, 0.06) * 0.42;
        return std::pair{v, v};
      });
    }
    at += length;
  }
  auto echo = std::make_shared<synth::Delay>(static_cast<std::size_t>(kBeat * 0.75 * kRate));
  ProcessLoop(lead, [=](double l, double) {
    const double y = l + 0.3 * echo->Read();
    echo->Write(y);
    return std::pair{y, y};
  });

  synth::Sound s = Blank(kRate, 16, 1, kFrames);
  for (std::size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = lead.samples[i];

  for (int bar = 0; bar < 8; ++bar) {
    for (int e = 0; e < 8; ++e) {
      const double hz = synth::NoteHz(kRoots[bar] + (e % 2) * 12);
      auto o = std::make_shared<Oscillator>(kRate);
      auto f = std::make_shared<Filter>(kRate);
      Place(s, (bar * 8 + e) * kEighth, kEighth + 0.03, true, [=](double t) {
        const double cutoff = 300.0 + 900.0 * std::exp(-t / 0.05);
        const double v = f->Low(o->Pulse(hz, 0.5), cutoff, 1.4) *
                         synth::Adsr(t, kEighth * 0.8, 0.003, 0.05, 0.7, 0.025) * 0.36;
        return std::pair{v, v};
      });
    }
    for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
      const int tone = kChords[bar][sixteenth % 3] + (sixteenth % 6 >= 3 ? 12 : 0);
      const double hz = synth::NoteHz(tone);
      auto o = std::make_shared<Oscillator>(kRate);
      Place(s, (bar * 16 + sixteenth) * kEighth / 2.0, kEighth / 2.0 + 0.02, true, [=](double t) {
        const double v = o->Pulse(hz, 0.125) * synth::Strike(t, 0.002, 0.045) * 0.07;
        return std::pair{v, v};
      });
    }
  }

  for (int beat = 0; beat < 32; ++beat) {
    if (beat % 2 == 0) {
      auto o = std::make_shared<Oscillator>(kRate);
      Place(s, beat * kBeat, 0.25, true, [=](double t) {
        const double v = o->Sine(50.0 + 90.0 * std::exp(-t / 0.02)) * synth::Strike(t, 0.001, 0.09) * 0.55;
        return std::pair{v, v};
      });
    } else {
      auto noise = std::make_shared<Random>(0x8100 + static_cast<std::uint64_t>(beat));
      auto f = std::make_shared<Filter>(kRate);
      Place(s, beat * kBeat, 0.2, true, [=](double t) {
        const double v = f->Band(noise->Bipolar(), 1800.0, 0.7) * synth::Strike(t, 0.001, 0.06) * 0.45;
        return std::pair{v, v};
      });
    }
    auto noise = std::make_shared<Random>(0x8200 + static_cast<std::uint64_t>(beat));
    auto f = std::make_shared<Filter>(kRate);
    Place(s, beat * kBeat + kEighth, 0.05, true, [=](double t) {
      const double v = f->High(noise->Bipolar(), 2800.0) * synth::Strike(t, 0.0005, 0.01) * 0.16;
      return std::pair{v, v};
    });
  }
  RotateToQuietStart(s, -40, 0);
  return s;
}

}  // namespace sounds
