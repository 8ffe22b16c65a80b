// The band: drums made from noise and falling sines, a filtered saw bass, a lead,
// brass, pads, stabs and plucks, each note rendered on its own into the buses.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/gen_music/score.h"

namespace music {
namespace {

// How the limiter of the mixdown turns down the tips of the loudest beats: ahead of
// each by a few milliseconds, back up over a twentieth of a second.
constexpr double kLookahead = 0.004;
constexpr double kRelease = 0.05;

using synth::Filter;
using synth::Oscillator;
using synth::Random;

// Rounds to the nearest frame, so that a time a hair below a frame through floating-point error
// does not slip to the one before.
long FrameAt(double seconds) { return std::lround(seconds * kRate); }

// A generator seeded by where the hit falls, so every hit differs and the same
// score always sounds the same.
Random HitNoise(double t, std::uint64_t salt) {
  // The product may wrap, which is well defined for unsigned numbers. The salt, different for each
  // kind of drum, keeps two drums struck on the same frame from drawing the same noise.
  return Random(static_cast<std::uint64_t>(FrameAt(t)) * 0x9E3779B97F4A7C15ull + salt);
}

// Renders voice(u) for u from 0 to seconds into the buses from time t on.
template <class Voice>
void Play(Buses& b, double t, double seconds, double echo, double room, Voice voice) {
  // The voice is called once a frame in rising order, which matters because its oscillators and
  // filters carry state from one call to the next. That state lives in the calling instrument's
  // locals and lasts for one note.
  const long first = FrameAt(t);
  const long count = FrameAt(seconds);
  for (long i = 0; i < count; ++i) {
    const long f = first + i;
    // Frames before the start of the tune are skipped without calling the voice, though u still
    // advances: a note begun early enters partway through its envelope.
    if (f < 0) continue;
    // A tail running past the end of the buses is cut there. Together with the test above, this
    // keeps Add within its vectors.
    if (static_cast<std::size_t>(f) >= b.Frames()) break;
    const auto [l, r] = voice(static_cast<double>(i) / kRate);
    b.Add(f, l, r, echo, room);
  }
}

// The frequency factor for an interval in hundredths of a semitone: 1200 doubles, and 7 gives
// about 1.004.
double Cents(double c) { return std::pow(2.0, c / 1200.0); }

}  // namespace

Buses::Buses(double seconds) {
  // All six buses get the same length, which lets Add and Mixdown use one frame index for them
  // all.
  const auto n = static_cast<std::size_t>(seconds * kRate);
  for (auto* v : {&dryL, &dryR, &echoL, &echoR, &roomL, &roomR}) v->assign(n, 0.0);
}

void Buses::Add(long frame, double l, double r, double echo, double room) {
  // The index is not tested, so the caller must keep it from 0 to Frames() - 1. Values are added
  // to what is there, so overlapping notes sum, and the sends are fractions of the dry signal.
  const auto f = static_cast<std::size_t>(frame);
  dryL[f] += l;
  dryR[f] += r;
  echoL[f] += l * echo;
  echoR[f] += r * echo;
  roomL[f] += l * room;
  roomR[f] += r * room;
}

int Pitch(const std::string& name) {
  // Semitones above C, in the order of the letters from A, since the name's first character is the
  // index.
  static const int kClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') {
    std::fprintf(stderr, "gen_music: bad note \"%s\"\n", name.c_str());
    std::exit(1);
  }
  int pc = kClass[name[0] - 'A'];
  std::size_t at = 1;
  // One accidental at most is taken. The class may leave 0..11 here and still come out right: Cb4
  // is 60 - 1 = 59, the same as B3.
  if (at < name.size() && name[at] == '#') ++pc, ++at;
  else if (at < name.size() && name[at] == 'b') --pc, ++at;
  if (at >= name.size()) {
    std::fprintf(stderr, "gen_music: note \"%s\" has no octave\n", name.c_str());
    std::exit(1);
  }
  // C4 gives 12 * 5 + 0 = 60, A4 gives 69 and Bb3 gives 12 * 4 + 10 = 58.
  return 12 * (std::atoi(name.c_str() + at) + 1) + pc;
}

// Reads tokens of name and length parted by spaces: "C4:2 r:1" becomes {60, 2} and {-1, 1}. A bad
// token ends the program.
std::vector<Note> ParseNotes(const std::string& text) {
  std::vector<Note> notes;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) break;
    // The last token has no space after it; find then returns npos, which the minimum turns into
    // the end of the text.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string token = text.substr(at, end - at);
    at = end;
    const std::size_t colon = token.find(':');
    // A missing colon counts as length 0, so one test refuses it along with zero, negative and
    // unreadable lengths.
    const int length = colon == std::string::npos ? 0 : std::atoi(token.c_str() + colon + 1);
    if (length <= 0) {
      std::fprintf(stderr, "gen_music: bad length in \"%s\"\n", token.c_str());
      std::exit(1);
    }
    const std::string name = token.substr(0, colon);
    // A rest is stored as pitch -1, and must be told apart before the number is used as a note.
    notes.push_back({name == "r" ? -1 : Pitch(name), length});
  }
  return notes;
}

// Lowers the note onto the scale first, then walks the given number of scale notes up or down. In
// C major, 61 with 2 steps goes to 60, then 62, then 64. The scale must hold at least one class
// from 0 to 11, or the search never ends.
int ScaleStep(int midi, int steps, const std::vector<int>& scale) {
  // The remainder is shifted because % gives a negative result for a negative note.
  auto inScale = [&](int m) { return std::find(scale.begin(), scale.end(), ((m % 12) + 12) % 12) != scale.end(); };
  while (!inScale(midi)) --midi;
  const int dir = steps < 0 ? -1 : 1;
  // Counts towards steps from either side, so 0 steps only snaps the note to the scale.
  for (int s = 0; s != steps; s += dir) {
    do midi += dir;
    while (!inScale(midi));
  }
  return midi;
}

void Kick(Buses& b, double t, double velocity) {
  Oscillator body(kRate);
  Random noise = HitNoise(t, 1);
  Filter click(kRate);
  Play(b, t, 0.45, 0.0, 0.05, [&](double u) {
    // The pitch drops from 178 Hz towards 48 Hz; after 28 ms it is near 96 Hz. This fall makes the
    // thump.
    const double hz = 48.0 + 130.0 * std::exp(-u / 0.028);
    const double v = body.Sine(hz) * synth::Strike(u, 0.001, 0.16) +
                     click.High(noise.Bipolar(), 2500.0) * synth::Strike(u, 0.0003, 0.004) * 0.5;
    // The tanh rounds off the peaks and holds the hit within 0.85 times the velocity, however body
    // and click add up.
    const double d = std::tanh(1.4 * v) * 0.85 * velocity;
    return std::pair{d, d};
  });
}

void Snare(Buses& b, double t, double velocity) {
  Oscillator a(kRate), c(kRate);
  Random noise = HitNoise(t, 2);
  Filter band(kRate), high(kRate), high2(kRate);
  Play(b, t, 0.4, 0.0, 0.22, [&](double u) {
    const double tone = (a.Sine(185.0) * 0.6 + c.Sine(330.0) * 0.3) * synth::Strike(u, 0.001, 0.045);
    // Each side has its own draw, which gives the noise its width, while the tone is shared and
    // stays in the middle.
    const double n1 = noise.Bipolar(), n2 = noise.Bipolar();
    const double env = synth::Strike(u, 0.001, 0.11);
    const double l = (tone + band.Band(high.High(n1, 900.0), 2600.0, 0.7) * 1.6 * env) * 0.55 * velocity;
    const double r = (tone + band.Band(high2.High(n2, 900.0), 2600.0, 0.7) * 1.6 * env) * 0.55 * velocity;
    // Mixes some of each side into the other to narrow the image: a sound only on the left comes
    // out as 0.7 and 0.3. The shared tone keeps its level, as the weights add up to 1.
    return std::pair{0.7 * l + 0.3 * r, 0.3 * l + 0.7 * r};
  });
}

void HiHat(Buses& b, double t, double velocity, bool open) {
  Random noise = HitNoise(t, open ? 4 : 3);
  Filter high(kRate), band(kRate);
  // An open hat gets the slow decay and 0.6 s to ring in, a closed one the quick decay and 0.12 s;
  // the two lengths need to move together, or the tail is cut short.
  const double tau = open ? 0.16 : 0.022;
  Play(b, t, open ? 0.6 : 0.12, 0.0, 0.08, [&](double u) {
    // Kept in a variable because it is used twice below; calling again would draw new noise and
    // advance the filter a second time.
    const double n = high.High(noise.Bipolar(), 7000.0);
    const double v = (n * 0.7 + band.Band(n, 10500.0, 1.2) * 0.6) * synth::Strike(u, 0.0005, tau) * 0.3 * velocity;
    return synth::Pan(v, 0.3);
  });
}

void Crash(Buses& b, double t, double velocity) {
  Random noise = HitNoise(t, 5);
  Filter hl(kRate), hr(kRate);
  Oscillator m1(kRate), m2(kRate), m3(kRate);
  Play(b, t, 2.6, 0.0, 0.25, [&](double u) {
    const double env = synth::Strike(u, 0.002, 0.75);
    // Multiplying two pulses yields their sum and difference tones, for the fundamentals 10580 and
    // 1840 Hz, which belong to no common scale and so sound like metal. The result is shared by
    // both sides; only the noise differs.
    const double metal = (m1.Pulse(4370.0, 0.5) * m2.Pulse(6210.0, 0.5) + m3.Pulse(5130.0, 0.5)) * 0.15;
    const double l = hl.High(noise.Bipolar() + metal, 4200.0) * env * 0.35 * velocity;
    const double r = hr.High(noise.Bipolar() + metal, 4200.0) * env * 0.35 * velocity;
    return std::pair{l, r};
  });
}

void Tom(Buses& b, double t, double velocity, double hz, double pan) {
  Oscillator body(kRate);
  Random noise = HitNoise(t, 6);
  Filter f(kRate);
  Play(b, t, 0.5, 0.0, 0.25, [&](double u) {
    // Starts half as high again as the asked pitch and falls to it: for 100 Hz, 150 at the strike
    // and about 118 after 40 ms.
    const double v = (body.Sine(hz * (1.0 + 0.5 * std::exp(-u / 0.04))) * synth::Strike(u, 0.001, 0.18) +
                      f.Low(noise.Bipolar(), 1200.0) * synth::Strike(u, 0.001, 0.03) * 0.4) *
                     0.7 * velocity;
    return synth::Pan(v, pan);
  });
}

void Timpani(Buses& b, double t, double velocity, double hz) {
  Oscillator p1(kRate), p2(kRate), p3(kRate);
  Random noise = HitNoise(t, 7);
  Filter f(kRate);
  Play(b, t, 1.8, 0.0, 0.35, [&](double u) {
    // The skin starts 3 per cent sharp and settles. All three partials take the same factor, so
    // their ratios hold during the fall.
    const double drop = 1.0 + 0.03 * std::exp(-u / 0.05);
    const double v = (p1.Sine(hz * drop) * synth::Strike(u, 0.002, 0.55) +
                      p2.Sine(hz * 1.5 * drop) * synth::Strike(u, 0.002, 0.3) * 0.4 +
                      p3.Sine(hz * 1.99 * drop) * synth::Strike(u, 0.002, 0.2) * 0.25 +
                      f.Low(noise.Bipolar(), 600.0) * synth::Strike(u, 0.001, 0.04) * 0.6) *
                     0.6 * velocity;
    return std::pair{v, v};
  });
}

void Bass(Buses& b, double t, double length, int midi, double velocity) {
  const double hz = synth::NoteHz(midi);
  Oscillator saw(kRate), sub(kRate);
  Filter f(kRate);
  // The 50 ms beyond the note's length leave room for its release; the other pitched voices add a
  // tail in the same way. With both sends at zero the bass stays dry, and it sits in the middle.
  Play(b, t, length + 0.05, 0.0, 0.0, [&](double u) {
    // Velocity opens the filter as well as raising the level, so harder notes are brighter: at
    // velocity 1 the cutoff starts at 1960 Hz and falls towards 260.
    const double cutoff = 260.0 + 1700.0 * velocity * std::exp(-u / 0.07);
    const double raw = saw.Saw(hz) * 0.8 + sub.Sine(hz) * 0.5;
    const double v = std::tanh(1.5 * f.Low(raw, cutoff, 1.6)) *
                     synth::Adsr(u, length, 0.003, 0.1, 0.8, 0.04) * 0.5 * velocity;
    return std::pair{v, v};
  });
}

void Lead(Buses& b, double t, double length, int midi, double velocity, double pan) {
  const double hz = synth::NoteHz(midi);
  Oscillator a(kRate), c(kRate, 0.4), p(kRate, 0.2);
  Filter f(kRate);
  Play(b, t, length + 0.15, 0.32, 0.2, [&](double u) {
    // Vibrato waits 0.18 s and then grows over 0.2 s to 0.6 per cent, about ten cents, so short
    // notes stay straight.
    const double depth = 0.006 * std::clamp((u - 0.18) / 0.2, 0.0, 1.0);
    const double bend = 1.0 + depth * std::sin(synth::kTwoPi * 5.6 * u);
    // The two saws lie 14 cents apart and beat slowly against each other, about 3.6 times a second
    // at 440 Hz.
    const double raw = a.Saw(hz * bend * Cents(-7)) + c.Saw(hz * bend * Cents(7)) + 0.6 * p.Pulse(hz * bend, 0.3);
    const double cutoff = 1400.0 + 3800.0 * std::exp(-u / 0.25);
    const double v = f.Low(raw, cutoff, 0.9) * synth::Adsr(u, length, 0.01, 0.2, 0.75, 0.12) * 0.2 * velocity;
    return synth::Pan(v, pan);
  });
}

void Brass(Buses& b, double t, double length, int midi, double velocity, double pan) {
  const double hz = synth::NoteHz(midi);
  Oscillator a(kRate), c(kRate, 0.3), d(kRate, 0.6);
  Filter f(kRate);
  Play(b, t, length + 0.2, 0.12, 0.32, [&](double u) {
    const double depth = 0.004 * std::clamp((u - 0.25) / 0.2, 0.0, 1.0);
    // The second factor starts the note 1 per cent flat and lets it slide up within a few
    // hundredths of a second, as a player's attack does.
    const double bend = (1.0 + depth * std::sin(synth::kTwoPi * 5.0 * u)) * (1.0 - 0.01 * std::exp(-u / 0.03));
    const double raw = a.Saw(hz * bend) + c.Saw(hz * bend * Cents(-9)) + d.Saw(hz * bend * Cents(9));
    const double swell = u < 0.06 ? u / 0.06 : 1.0;
    // The filter opens over the first 60 ms and then eases back: at velocity 1 from 500 Hz to
    // about 3100, settling near 2600. Softer notes stay darker.
    const double cutoff = 500.0 + 2800.0 * swell * (0.75 + 0.25 * std::exp(-u / 0.2)) * velocity;
    const double v = f.Low(raw, cutoff, 1.1) * synth::Adsr(u, length, 0.03, 0.15, 0.85, 0.18) * 0.17 * velocity;
    return synth::Pan(v, pan);
  });
}

void Pad(Buses& b, double t, double length, const std::vector<int>& chord, double velocity) {
  const auto voices = static_cast<double>(chord.size());
  for (std::size_t i = 0; i < chord.size(); ++i) {
    const double hz = synth::NoteHz(chord[i]);
    const auto voice = static_cast<double>(i);
    // Spreads the chord evenly from -0.6 to 0.6; three notes land at -0.6, 0 and 0.6. A single
    // note goes to the middle, which also avoids dividing by zero.
    const double pan = chord.size() > 1 ? -0.6 + 1.2 * voice / (voices - 1) : 0.0;
    Oscillator a(kRate, 0.1 * voice), c(kRate, 0.5 + 0.1 * voice);
    Filter fl(kRate), fr(kRate);
    Play(b, t, length + 0.6, 0.0, 0.45, [&](double u) {
      const double env = synth::Adsr(u, length, 0.35, 0.3, 0.85, 0.6) * 0.07 * velocity;
      const double l = fl.Low(a.Saw(hz * Cents(-8)), 1500.0, 0.7) * env;
      const double r = fr.Low(c.Saw(hz * Cents(8)), 1500.0, 0.7) * env;
      // Panning a constant 1 gives the two side gains, so the differently tuned left and right
      // voices are weighted without being folded into one.
      const auto [pl, pr] = synth::Pan(1.0, pan);
      return std::pair{l * pl * 1.41, r * pr * 1.41};
    });
  }
}

void Stab(Buses& b, double t, double length, const std::vector<int>& chord, double velocity) {
  for (std::size_t i = 0; i < chord.size(); ++i) {
    const double hz = synth::NoteHz(chord[i]);
    Oscillator a(kRate, 0.2 * static_cast<double>(i)), c(kRate, 0.7);
    Filter f(kRate);
    // Centred for chords of three, at -0.4, 0 and 0.4; a fourth note would go on to 0.8.
    const double pan = (static_cast<double>(i) - 1.0) * 0.4;
    Play(b, t, length + 0.08, 0.18, 0.2, [&](double u) {
      const double cutoff = 700.0 + 4200.0 * std::exp(-u / 0.07);
      const double raw = a.Saw(hz * Cents(-5)) + c.Saw(hz * Cents(5));
      const double v = f.Low(raw, cutoff, 1.0) * synth::Adsr(u, length, 0.003, 0.12, 0.45, 0.06) * 0.1 * velocity;
      return synth::Pan(v, pan);
    });
  }
}

void Pluck(Buses& b, double t, double length, int midi, double velocity, double pan) {
  const double hz = synth::NoteHz(midi);
  Oscillator o(kRate);
  Filter f(kRate);
  // The echo send is the largest of all the instruments here, so the repeats carry much of this
  // short sound.
  Play(b, t, length + 0.1, 0.38, 0.15, [&](double u) {
    const double cutoff = 500.0 + 3500.0 * std::exp(-u / 0.09);
    const double v = f.Low(o.Pulse(hz, 0.25), cutoff, 1.3) * synth::Adsr(u, length, 0.002, 0.1, 0.4, 0.08) * 0.13 * velocity;
    return synth::Pan(v, pan);
  });
}

void Riser(Buses& b, double t, double length, double velocity) {
  Random noise = HitNoise(t, 8);
  Filter fl(kRate), fr(kRate);
  Play(b, t, length, 0.0, 0.4, [&](double u) {
    // Runs from 0 to just under 1. A length of zero renders no frames, so this division never
    // happens with it.
    const double x = u / length;
    // Rises by equal ratios, which the ear hears as a steady climb: halfway it is at about 1550
    // Hz, not 4150.
    const double cutoff = 300.0 * std::pow(8000.0 / 300.0, x);
    const double env = x * x * 0.3 * velocity;
    // Braces fix the order of evaluation, so the left side takes its noise first on every compiler
    // and the sound stays repeatable.
    return std::pair{fl.Band(noise.Bipolar(), cutoff, 2.0) * env, fr.Band(noise.Bipolar(), cutoff * 1.05, 2.0) * env};
  });
}

// The order of the stages matters: echo and room first, then compression, scaling, limiting and
// last the fades. Each level used further down assumes the scaling before it.
synth::Sound Mixdown(const Buses& b, double echoSeconds, double ceiling) {
  const std::size_t n = b.Frames();
  synth::Sound s;
  s.rate = kRate;
  s.bits = 16;
  s.channels = 2;
  // Left and right alternate, so frame f lies at 2f and 2f + 1.
  s.samples.assign(n * 2, 0.0);

  synth::Delay left(static_cast<std::size_t>(echoSeconds * kRate));
  synth::Delay right(static_cast<std::size_t>(echoSeconds * kRate));
  Filter darkL(kRate), darkR(kRate);
  synth::Reverb room(kRate, 0.78, 0.35);
  Filter lowCutL(kRate), lowCutR(kRate);
  for (std::size_t f = 0; f < n; ++f) {
    // A ping-pong echo: each repeat crosses to the other side, a little darker.
    const double outL = left.Read(), outR = right.Read();
    // Fresh sound enters the left line only, as mono. Repeats then come left at full level, right
    // at 0.38 and left at about 0.14, before the filter's loss. Both outputs were read before
    // either write, so the crossing takes values of the same frame.
    left.Write(0.5 * (b.echoL[f] + b.echoR[f]) + darkR.Low(outR, 3500.0) * 0.38);
    right.Write(darkL.Low(outL, 3500.0) * 0.38);
    // A little of the echo goes into the room too, so the repeats seem to sound in the same space
    // as the notes.
    const auto [wl, wr] = room.Step(0.5 * (b.roomL[f] + b.roomR[f]) + 0.15 * (outL + outR));
    const double l = b.dryL[f] + 0.55 * outL + 0.4 * wl;
    const double r = b.dryR[f] + 0.55 * outR + 0.4 * wr;
    // Removes offset and rumble below hearing, which would otherwise use up headroom and drive the
    // compressor.
    s.samples[2 * f] = lowCutL.High(l, 30.0);
    s.samples[2 * f + 1] = lowCutR.High(r, 30.0);
  }

  // Gentle compression, linked across the two sides so the image holds still.
  synth::ScaleToPeak(s, 1.0);
  // The threshold is relative to full scale, which is why the tune is brought to a peak of 1
  // first.
  const double threshold = 0.32, ratio = 2.5;
  // Turns times of 8 and 180 ms into per-frame factors: after that long, the level has covered
  // about 63 per cent of a jump.
  const double attack = std::exp(-1.0 / (0.008 * kRate)), release = std::exp(-1.0 / (0.18 * kRate));
  double level = 0.0;
  for (std::size_t f = 0; f < n; ++f) {
    const double peak = std::max(std::fabs(s.samples[2 * f]), std::fabs(s.samples[2 * f + 1]));
    level = peak > level ? attack * level + (1.0 - attack) * peak : release * level + (1.0 - release) * peak;
    // Above the threshold the output rises by the power 1 / 2.5: a level of 0.64, twice the
    // threshold, gets a gain of 2^-0.6, about 0.66, and comes out near 0.42.
    const double gain = level > threshold ? std::pow(level / threshold, 1.0 / ratio - 1.0) : 1.0;
    s.samples[2 * f] *= gain;
    s.samples[2 * f + 1] *= gain;
  }
  // The loudness the tunes are made to: the game's effects are set against it.
  synth::ScaleToPeak(s, 0.84);
  // Then the tips of the loudest beats are limited to the ceiling, with the
  // loudness made up again, so that the effects have room above the tune.
  const auto openingEnd = static_cast<double>(kOpeningSeconds * kRate);
  // Holds the opening ceiling until the opening ends, then moves in a straight line to the normal
  // one over a second, which avoids a jump in level.
  auto ceilingAt = [ceiling, openingEnd](std::size_t frame) {
    const double swell = (static_cast<double>(frame) - openingEnd) / kRate;  // seconds, 0..1
    return kOpeningCeiling + (ceiling - kOpeningCeiling) * std::clamp(swell, 0.0, 1.0);
  };
  // Taken before any limiting, as the target that the search below has to give back.
  const double loudness = synth::Rms(s);
  // The limiter changes the samples in place, so every trial has to start again from this copy.
  const synth::Sound unlimited = s;
  // The louder the tune goes into the limiter, the louder it comes out: the gain
  // that gives back the loudness is found by halving the interval it lies in.
  double low = 1.0, high = 4.0;
  // Sixteen halvings narrow the interval of 3 to less than 0.0001.
  for (int step = 0; step < 16; ++step) {
    const double gain = 0.5 * (low + high);
    s = unlimited;
    for (double& v : s.samples) v *= gain;
    synth::LimitTo(s, ceilingAt, kLookahead, kRelease, false);
    (synth::Rms(s) < loudness ? low : high) = gain;
  }
  // The last trial may have used a gain that was too high, so the result is rendered once more
  // with low, the highest gain found to stay under the target, or 1 if none did.
  s = unlimited;
  for (double& v : s.samples) v *= low;
  synth::LimitTo(s, ceilingAt, kLookahead, kRelease, false);
  // Comes after the search, so the fades do not count in the loudness being matched.
  synth::FadeEnds(s, 0.002, 0.5);
  return s;
}

}  // namespace music
