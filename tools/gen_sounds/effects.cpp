// The one-shot effects: hits, shots and explosions. Each starts and ends at rest
// and puts its character into its first tenth of a second, because the game cuts a
// sound off whenever it starts it again (the gun every eight frames).
#include <cmath>

#include "tools/gen_sounds/sounds.h"

namespace sounds {
namespace {

using synth::Filter;
using synth::Oscillator;
using synth::Random;

// Soft saturation that thickens the noise of impacts the way overdriven arcade
// amplifiers did.
double Drive(double v, double amount) { return std::tanh(v * amount) / std::tanh(amount); }

// One blast of an explosion: a bright crack, a body of noise whose filter closes
// as it dies, a falling sub-bass thump and a spray of debris crackles.
struct Blast {
  double start = 0.0;
  double strength = 1.0;
  double pan = 0.0;
  double brightHz = 3500.0;  // where the body's filter opens
  double tau = 0.35;         // how long the body lasts
  double thumpHz = 90.0;
};

void AddBlast(synth::Sound& s, const Blast& b, std::uint64_t seed) {
  Random rng(seed);
  const double length = b.tau * 6.0;
  Filter bodyL(s.rate), bodyR(s.rate), crackF(s.rate);
  Filter popFilter(s.rate);
  Oscillator thump(s.rate);
  double pop = 0.0;
  const double popFade = std::exp(-1.0 / (0.005 * s.rate));
  Place(s, b.start, length, false, [&](double t) {
    const double open = std::exp(-t / (b.tau * 0.9));
    const double cutoff = 140.0 + (b.brightHz - 140.0) * open;
    const double env = synth::Strike(t, 0.004, b.tau);
    const double nl = rng.Bipolar(), nr = rng.Bipolar();
    const double shared = rng.Bipolar();
    double l = bodyL.Low(0.6 * nl + 0.4 * shared, cutoff, 0.9) * env;
    double r = bodyR.Low(0.6 * nr + 0.4 * shared, cutoff, 0.9) * env;
    const double crack = crackF.High(shared, 1800.0) * synth::Strike(t, 0.001, 0.012);
    const double boom = thump.Sine(30.0 + (b.thumpHz - 30.0) * std::exp(-t / 0.15)) * synth::Strike(t, 0.003, b.tau * 0.8) * 0.9;
    // Debris: short pops of band-passed noise, sparser as the blast dies.
    if (t < length * 0.7 && rng.Uniform() < 0.004 * std::exp(-t / b.tau)) {
      pop = rng.Range(0.3, 0.8) * std::max(env, 0.2);
    }
    pop *= popFade;
    const double c = popFilter.Band(rng.Bipolar() * pop, 1900.0, 1.4) * 2.0;
    l = Drive((l * 1.6 + crack * 0.5 + boom + c) * b.strength, 1.8);
    r = Drive((r * 1.6 + crack * 0.5 + boom + c) * b.strength, 1.8);
    const auto [pl, pr] = synth::Pan(1.0, b.pan);
    return std::pair{l * pl * 1.4142, r * pr * 1.4142};
  });
}

}  // namespace

// A bullet striking an armoured aircraft: a sharp crunch, then a metallic ring
// from a few inharmonic partials that fades away.
synth::Sound Hit() {
  // 6283 frames (0.57 s) rather than 6284: the odd count gives this file the data
  // chunk of odd length with its fill byte.
  synth::Sound s = Blank(11025, 8, 1, 6283);
  Random rng(0x4E17);
  Filter crunch(s.rate), snap(s.rate);
  Oscillator p1(s.rate), p2(s.rate), p3(s.rate);
  Place(s, 0.0, 0.57, false, [&](double t) {
    const double n = rng.Bipolar();
    const double bright = snap.Band(n, 2600.0 - 1400.0 * std::min(t / 0.05, 1.0), 1.2) *
                          synth::Strike(t, 0.001, 0.025);
    const double body = crunch.Low(n, 900.0, 0.8) * synth::Strike(t, 0.002, 0.07);
    const double drop = 1.0 - 0.04 * std::min(t / 0.3, 1.0);
    const double ring = 0.5 * p1.Sine(1370.0 * drop) * synth::Strike(t, 0.002, 0.16) +
                        0.35 * p2.Sine(2135.0 * drop) * synth::Strike(t, 0.002, 0.11) +
                        0.25 * p3.Sine(3290.0 * drop) * synth::Strike(t, 0.002, 0.07);
    const double v = Drive(bright * 2.2 + body * 1.6, 1.5) + ring * 0.55;
    return std::pair{v, v};
  });
  synth::FadeEnds(s, 0.001, 0.05);
  return s;
}

// The helicopter's cannon: a falling square-wave zap over a noise crack and a
// small thump, then a faint echo that is heard only after the last shot.
synth::Sound Gun() {
  synth::Sound s = Blank(11025, 8, 1, 5182);
  Random n1(0x6A12);
  {
    Oscillator zap(s.rate), thump(s.rate);
    Filter crack(s.rate);
    Place(s, 0.0, 0.3, false, [&](double t) {
      const double hz = 320.0 + 1500.0 * std::exp(-t / 0.028);
      const double tone = zap.Pulse(hz, 0.3) * synth::Strike(t, 0.001, 0.038);
      const double n = crack.Band(n1.Bipolar(), 3200.0, 1.0) * synth::Strike(t, 0.0005, 0.008);
      const double low = thump.Sine(60.0 + 110.0 * std::exp(-t / 0.02)) * synth::Strike(t, 0.001, 0.045);
      const double v = 0.55 * tone + 1.1 * n + 0.6 * low;
      return std::pair{v, v};
    });
  }
  {
    // The echo off the ground below, duller and later.
    Oscillator zap(s.rate);
    Filter dull(s.rate);
    Place(s, 0.19, 0.25, false, [&](double t) {
      const double hz = 320.0 + 1500.0 * std::exp(-t / 0.028);
      const double v = dull.Low(zap.Pulse(hz, 0.3), 1200.0) * synth::Strike(t, 0.004, 0.05) * 0.14;
      return std::pair{v, v};
    });
  }
  synth::FadeEnds(s, 0.0005, 0.04);
  return s;
}

// A hard hit on the player or a boss: crunching noise whose filter falls, over a
// low thud, driven into a little distortion.
synth::Sound Damage() {
  synth::Sound s = Blank(11025, 16, 1, 5843);
  Random rng(0xDA3A);
  Filter body(s.rate), grit(s.rate);
  Oscillator thud(s.rate);
  Place(s, 0.0, 0.53, false, [&](double t) {
    const double n = rng.Bipolar();
    const double cutoff = 260.0 + 3800.0 * std::exp(-t / 0.06);
    const double b = body.Low(n, cutoff, 1.1) * synth::Strike(t, 0.002, 0.11);
    const double g = grit.Band(n, 1500.0, 2.0) * synth::Strike(t, 0.001, 0.03);
    const double low = thud.Sine(42.0 + 80.0 * std::exp(-t / 0.05)) * synth::Strike(t, 0.002, 0.09);
    const double v = Drive(1.7 * b + 1.2 * g + 0.9 * low, 1.4);
    return std::pair{v, v};
  });
  synth::FadeEnds(s, 0.001, 0.06);
  return s;
}

// An enemy gun: a falling frequency-modulated "zwoo" with a soft puff of air, lower
// and rounder than the player's cannon so the two are told apart.
synth::Sound EnemyFire() {
  synth::Sound s = Blank(22050, 8, 1, 9702);
  Random rng(0xE5F1);
  Filter puff(s.rate);
  Oscillator carrier(s.rate), modulator(s.rate);
  Place(s, 0.0, 0.44, false, [&](double t) {
    const double hz = 210.0 + 760.0 * std::exp(-t / 0.07);
    const double index = 3.0 * std::exp(-t / 0.09);
    const double m = modulator.Sine(hz * 1.5) * index * hz;
    const double tone = carrier.Sine(hz + m) * synth::Strike(t, 0.002, 0.09);
    const double air = puff.Low(rng.Bipolar(), 1400.0 * std::exp(-t / 0.08) + 200.0) *
                       synth::Strike(t, 0.001, 0.04);
    const double v = 0.7 * tone + 0.9 * air;
    return std::pair{v, v};
  });
  synth::FadeEnds(s, 0.001, 0.05);
  return s;
}

// The player's helicopter going down: one big blast and a smaller one as the fuel
// goes up a moment later.
synth::Sound PlayerExplosion() {
  synth::Sound s = Blank(11025, 16, 2, 13450);
  AddBlast(s, {0.0, 1.0, -0.1, 3800.0, 0.33, 95.0}, 0x9E01);
  AddBlast(s, {0.26, 0.55, 0.35, 2600.0, 0.22, 70.0}, 0x9E02);
  synth::FadeEnds(s, 0.0005, 0.12);
  return s;
}

// A boss breaking apart: blasts running across it from side to side, then the
// biggest one and a long rumble.
synth::Sound BossExplosion() {
  synth::Sound s = Blank(11025, 16, 2, 24696);
  AddBlast(s, {0.0, 0.7, -0.6, 3000.0, 0.18, 80.0}, 0xB051);
  AddBlast(s, {0.22, 0.65, 0.55, 3200.0, 0.16, 75.0}, 0xB052);
  AddBlast(s, {0.43, 0.7, -0.25, 2800.0, 0.2, 70.0}, 0xB053);
  AddBlast(s, {0.62, 0.6, 0.7, 3400.0, 0.15, 85.0}, 0xB054);
  AddBlast(s, {0.85, 1.0, 0.0, 4200.0, 0.5, 60.0}, 0xB055);
  synth::FadeEnds(s, 0.0005, 0.25);
  return s;
}

}  // namespace sounds
