// The victory tune: a fanfare in D major at 120 beats a minute. Brass in thirds
// over timpani calls the player home, strings and a march carry the tune, and a
// last roll ends on a held D major chord. One bar is two seconds.
#include <map>
#include <string>
#include <vector>

#include "tools/gen_music/score.h"

namespace music {
namespace {

constexpr double kSixteenth = 0.125;
constexpr double kBar = 16 * kSixteenth;
constexpr int kBars = 13;
const std::vector<int> kDMajor = {2, 4, 6, 7, 9, 11, 1};

struct Chord {
  int root;
  std::vector<int> tones;
};

const Chord& ChordOf(int bar) {
  static const std::map<std::string, Chord> chords = {
      {"D", {38, {62, 66, 69}}}, {"G", {31, {55, 59, 62}}}, {"Em", {40, {64, 67, 71}}},
      {"A", {33, {57, 61, 64}}}, {"Bm", {35, {59, 62, 66}}},
  };
  static const char* const kBarChords[kBars] = {"D", "D", "G", "D", "Em", "A", "Bm",
                                           "G", "G", "A", "D", "G", "D"};
  return chords.at(kBarChords[bar]);
}

const char* const kFanfare =
    "D5:2 D5:1 D5:1 D5:4 A5:8  A5:2 A5:1 A5:1 A5:4 D6:8  "
    "B5:6 A5:2 G5:4 B5:4  A5:6 F#5:2 D5:8  E5:4 G5:4 B5:4 E6:4  C#6:6 B5:2 A5:8  "
    "B5:4 D6:4 F#6:6 E6:2  D6:4 B5:4 G5:8  G5:4 A5:4 B5:4 D6:4  E6:6 D6:2 C#6:4 E6:4  "
    "D6:4 A5:2 F#5:2 A5:4 D6:4  B5:4 D6:4 C#6:4 E6:4  D6:16";

// A timpani roll: strokes every thirty-second note, swelling from one level to another.
void Roll(Buses& b, double t, double seconds, double hz, double from, double to) {
  const int strokes = static_cast<int>(seconds / (kSixteenth / 2));
  for (int i = 0; i < strokes; ++i) {
    const double x = strokes > 1 ? static_cast<double>(i) / (strokes - 1) : 0.0;
    Timpani(b, t + i * kSixteenth / 2, from + (to - from) * x, hz);
  }
}

void Percussion(Buses& b, int bar) {
  const double t0 = bar * kBar;
  auto at = [&](int s) { return t0 + s * kSixteenth; };
  const double d2 = synth::NoteHz(38), a1 = synth::NoteHz(33);
  if (bar < 2) {
    const double hz = bar == 0 ? d2 : a1;
    for (int s : {0, 2, 3, 4}) Timpani(b, at(s), s == 0 ? 1.0 : 0.75, hz);
    Roll(b, at(8), 8 * kSixteenth, d2, 0.25, 0.8);
    if (bar == 0) Crash(b, t0, 0.8);
    return;
  }
  if (bar == kBars - 1) {
    Kick(b, t0, 1.0);
    Crash(b, t0, 1.0);
    Roll(b, t0, 1.5, d2, 0.9, 0.2);
    return;
  }
  if (bar == 2 || bar == 6 || bar == 10) Crash(b, t0, 0.75);
  for (int s : {0, 8}) Kick(b, at(s), 0.9);
  if (bar == kBars - 2) {
    for (int s = 0; s < 32; ++s) Snare(b, t0 + s * kSixteenth / 2, 0.3 + 0.02 * s);
    return;
  }
  // A march: the strokes on the beats strong, the ones between light.
  for (int s : {0, 3, 4, 6, 8, 11, 12, 14}) Snare(b, at(s), s % 4 == 0 ? 0.75 : 0.4);
  for (int s = 0; s < 16; s += 2) HiHat(b, at(s), 0.35, false);
}

}  // namespace

synth::Sound VictoryTune() {
  Buses b(kBars * kBar + 2.5);
  for (int bar = 0; bar < kBars; ++bar) {
    const double t0 = bar * kBar;
    const Chord& chord = ChordOf(bar);
    const bool last = bar == kBars - 1;
    Percussion(b, bar);
    Pad(b, t0, last ? 2.4 : kBar - 0.05, chord.tones, 1.1);
    if (bar < 2 || last) {
      Bass(b, t0, last ? 2.2 : kBar - 0.1, chord.root, 0.8);
    } else {
      // Oom-pah: the root on the beat, the fifth on the next.
      for (int beat = 0; beat < 4; ++beat) {
        Bass(b, t0 + beat * 4 * kSixteenth, 3 * kSixteenth, chord.root + (beat % 2 ? 7 : 0), 0.85);
      }
    }
    if (bar >= 4 && bar < 10) {
      for (int s = 0; s < 16; ++s) {
        const int tone = chord.tones[s % 3] + 12 + (s % 6 >= 3 ? 12 : 0);
        Pluck(b, t0 + s * kSixteenth, kSixteenth, tone, 0.45, s % 2 ? 0.45 : -0.45);
      }
    }
  }
  double t = 0.0;
  for (const Note& n : ParseNotes(kFanfare)) {
    const double length = n.sixteenths * kSixteenth;
    if (n.midi >= 0) {
      const bool held = t >= (kBars - 1) * kBar;
      const double sounding = held ? 2.3 : length * 0.9;
      Brass(b, t, sounding, n.midi, 1.0, 0.15);
      Brass(b, t, sounding, ScaleStep(n.midi, -2, kDMajor), 0.75, -0.3);
      if (held) Brass(b, t, sounding, n.midi - 12, 0.7, 0.0);
    }
    t += length;
  }
  return Mixdown(b, 3 * kSixteenth, kVictoryTuneCeiling);
}

}  // namespace music
