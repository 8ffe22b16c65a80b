// The stage tune: two minutes of driving synth rock in D minor at 150 beats a
// minute. Intro, verse, chorus, a half-time breakdown and a build, verse and chorus
// again with harmonies, and an outro that ends on one held chord. One sixteenth is
// a tenth of a second, a bar 1.6 seconds.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/gen_music/score.h"

namespace music {
namespace {

// Walks the tune bar by bar, laying drums, bass and harmony into one shared set of buses, then
// plays the written melodies over them and mixes the result down. What a bar plays follows from
// its number: PartOf names its part, ChordOf its chord, and the layers branch on those. The same
// bar numbers recur in these tables, in the layers and in the melody starts of StageTune, so a
// section can only be moved by changing them all together.
constexpr double kSixteenth = 0.1;
constexpr double kBar = 16 * kSixteenth;
constexpr int kBars = 76;
// Pitch classes upward from D, with C as 0 at the end. C sharp, which the A major chords and the
// melodies over them use, is not among them.
const std::vector<int> kDMinor = {2, 4, 5, 7, 9, 10, 0};

struct Chord {
  int root;                // bass note
  // Always three tones with the chord's root first; the arpeggios in Harmony index them by
  // position and rely on both.
  std::vector<int> tones;  // voiced around middle C
};

const std::map<std::string, Chord>& Chords() {
  static const std::map<std::string, Chord> chords = {
      {"Dm", {38, {62, 65, 69}}}, {"Bb", {34, {58, 62, 65}}}, {"C", {36, {60, 64, 67}}},
      {"Am", {33, {57, 60, 64}}}, {"A", {33, {57, 61, 64}}},  {"Gm", {31, {55, 58, 62}}},
      {"F", {29, {53, 57, 60}}},
  };
  return chords;
}

// Which part of the tune a bar belongs to.
enum class Part { Intro, Verse, Chorus, Breakdown, Build, Outro, End };

// Each bound is the first bar of the next part. Verse and Chorus occur twice, so the part alone
// does not tell which occurrence a bar is in; SectionStart does.
Part PartOf(int bar) {
  if (bar < 4) return Part::Intro;
  if (bar < 20) return Part::Verse;
  if (bar < 36) return Part::Chorus;
  if (bar < 44) return Part::Breakdown;
  if (bar < 48) return Part::Build;
  if (bar < 56) return Part::Verse;
  if (bar < 72) return Part::Chorus;
  if (bar < 75) return Part::Outro;
  return Part::End;
}

int SectionStart(int bar) {
  // Must stay in descending order, since the first start not above the bar wins: bar 60 passes
  // over 75 and 72 and gives 56. These are the same boundaries as in PartOf.
  static constexpr int kStarts[] = {75, 72, 56, 48, 44, 36, 20, 4, 0};
  for (int start : kStarts) {
    if (bar >= start) return start;
  }
  return 0;
}

const char* const kVerseChords[8] = {"Dm", "Bb", "C", "Am", "Dm", "Bb", "C", "A"};
// The first eight bars stop on A, which leads back to the start; the second eight resolve to Dm,
// under the melody's closing D6.
const char* const kChorusChords[16] = {"Bb", "C", "F", "Dm", "Gm", "C", "A", "A",
                                       "Bb", "C", "F", "Dm", "Gm", "C", "A", "Dm"};
const char* const kBreakdownChords[8] = {"Gm", "Dm", "Bb", "A", "Gm", "Dm", "Bb", "A"};
const char* const kOutroChords[4] = {"Dm", "Bb", "C", "Dm"};

const Chord& ChordOf(int bar) {
  switch (PartOf(bar)) {
    case Part::Intro: return Chords().at("Dm");
    // The first verse lasts sixteen bars and runs through the eight chords twice: bar 13 gives (13
    // - 4) % 8 = 1, Bb. Bar 55 of the later verse gives 7, the A that leads into the chorus.
    case Part::Verse: return Chords().at(kVerseChords[(bar - (bar < 20 ? 4 : 48)) % 8]);
    case Part::Chorus: return Chords().at(kChorusChords[(bar - (bar < 36 ? 20 : 56)) % 16]);
    case Part::Breakdown: return Chords().at(kBreakdownChords[bar - 36]);
    case Part::Build: return Chords().at("A");
    case Part::Outro:
    // The outro takes entries 0 to 2 and the end bar 75 takes entry 3; the clamp keeps a later bar
    // on that last Dm.
    case Part::End: return Chords().at(kOutroChords[std::min(bar - 72, 3)]);
  }
  return Chords().at("Dm");
}

// Eight bars of sixteen sixteenths each. Nothing checks the sum against the bars, so one wrong
// length shifts every later note off its chord.
const char* const kVerseMelody =
    "D5:4 A4:2 D5:2 F5:4 E5:2 D5:2  F5:4 D5:2 Bb4:2 C5:4 D5:4  "
    "E5:4 C5:2 G4:2 C5:2 E5:2 G5:4  A5:6 G5:2 E5:8  "
    "D5:4 A4:2 D5:2 F5:4 G5:2 A5:2  Bb5:4 A5:2 F5:2 D5:4 F5:4  "
    "G5:4 E5:2 C5:2 E5:2 G5:2 C6:4  C#6:6 A5:2 E5:4 r:4";

const char* const kChorusMelody =
    "F5:6 F5:2 Bb5:4 A5:4  G5:6 E5:2 C6:4 G5:4  A5:6 C6:2 F6:4 E6:2 C6:2  D6:12 r:4  "
    "D6:4 Bb5:2 G5:2 D6:4 C6:2 Bb5:2  C6:4 G5:2 E5:2 C6:4 Bb5:2 C6:2  A5:6 C#6:2 E6:8  "
    "E6:4 D6:2 C#6:2 A5:8  "
    "F5:6 F5:2 Bb5:4 A5:4  G5:6 E5:2 C6:4 G5:4  A5:6 C6:2 F6:4 E6:2 C6:2  D6:12 r:4  "
    "D6:4 Bb5:2 G5:2 D6:4 C6:2 Bb5:2  C6:4 G5:2 E5:2 C6:4 Bb5:2 C6:2  A5:4 C#6:4 E6:4 A6:4  "
    "D6:16";

const char* const kBreakdownMelody =
    "D5:16  F5:16  F5:8 D5:8  E5:16  G5:16  A5:16  Bb5:8 A5:8  C#6:12 r:4";

const char* const kOutroMelody = "D5:4 F5:4 A5:4 D6:4  D6:4 C6:4 Bb5:4 F5:4  E5:4 G5:4 C6:4 E6:4  D6:16";

// Plays a melody from bar `startBar` through the instrument.
template <class Instrument>
void PlayMelody(const char* text, int startBar, Instrument play) {
  double t = startBar * kBar;
  for (const Note& n : ParseNotes(text)) {
    const double length = n.sixteenths * kSixteenth;
    // Sounding for 92% of the written length leaves a gap that separates repeated notes: a length
    // of 4 takes 0.4 s and sounds for 0.368 s. A rest plays nothing but still moves the time on.
    if (n.midi >= 0) play(t, length * 0.92, n.midi);
    t += length;
  }
}

void Drums(Buses& b, int bar) {
  const double t0 = bar * kBar;
  auto at = [&](int sixteenth) { return t0 + sixteenth * kSixteenth; };
  const Part part = PartOf(bar);
  const int start = SectionStart(bar);
  // Counted from the section's start, not from bar 0: the chorus at bar 56 has its phrase ends at
  // bars 63 and 71.
  const bool phraseEnd = (part == Part::Verse || part == Part::Chorus || part == Part::Breakdown) &&
                         (bar - start) % 8 == 7;  // the last bar of each eight-bar phrase
  // The build opens without a crash, and the end bar strikes its own below, so both are left out
  // here. A chorus start meets both conditions of the next line but still gets a single crash.
  const bool sectionStart = bar == start && bar > 0 && part != Part::Build && part != Part::End;
  if (sectionStart || (part == Part::Chorus && bar % 4 == 0)) Crash(b, t0, 0.9);

  switch (part) {
    case Part::Intro:
      for (int s : {0, 8}) Kick(b, at(s), 0.9);
      for (int s = 0; s < 16; s += 2) HiHat(b, at(s), bar == 0 ? 0.5 : 0.7, false);
      if (bar >= 2) {
        for (int s : {4, 12}) Snare(b, at(s), 0.8);
      }
      if (bar == 3) {
        for (int s = 12; s < 16; ++s) Snare(b, at(s), 0.5 + 0.12 * (s - 12));
      }
      return;
    case Part::Verse:
    case Part::Outro:
      for (int s : {0, 8, 10}) Kick(b, at(s), 1.0);
      for (int s = 0; s < 16; s += 2) HiHat(b, at(s), s % 4 == 0 ? 0.8 : 0.55, s == 14 && bar % 2 == 1);
      Snare(b, at(4), 0.9);
      // In a phrase's last bar the tom fill takes the place of this second backbeat.
      if (!phraseEnd) Snare(b, at(12), 0.9);
      break;
    case Part::Chorus:
      for (int s : {0, 4, 8, 12}) Kick(b, at(s), 1.0);
      if (bar % 2 == 1) Kick(b, at(14), 0.7);
      for (int s = 0; s < 16; ++s) HiHat(b, at(s), s % 2 == 0 ? 0.75 : 0.4, s == 14);
      Snare(b, at(4), 1.0);
      if (!phraseEnd) Snare(b, at(12), 1.0);
      break;
    case Part::Breakdown:
      Kick(b, at(0), 0.9);
      if (bar % 2 == 1) Kick(b, at(10), 0.6);
      Snare(b, at(8), 0.85);
      for (int s = 0; s < 16; s += 4) HiHat(b, at(s + 2), 0.45, false);
      return;
    case Part::Build: {
      for (int s : {0, 4, 8, 12}) Kick(b, at(s), 0.9);
      // The snare roll doubles its density from quarters in bar 44 to eighths in bar 45 and
      // sixteenths from bar 46. Each bar also starts 0.15 louder than the one before.
      const int step = bar == 44 ? 4 : bar == 45 ? 2 : 1;
      for (int s = 0; s < 16; s += step) Snare(b, at(s), 0.35 + 0.15 * (bar - 44) + 0.02 * s);
      if (bar == 47) {
        // These strokes fall halfway between the sixteenths above, so the last bar of the build
        // rolls in thirty-seconds, 0.05 s apart.
        for (int s = 0; s < 16; ++s) Snare(b, at(s) + kSixteenth / 2, 0.4 + 0.03 * s);
      }
      return;
    }
    case Part::End:
      Kick(b, t0, 1.0);
      Crash(b, t0, 1.0);
      return;
  }
  // Reached only by the parts that break out of the switch. Four falling toms fill the last beat,
  // moving across the stereo field from 0.5 to -0.49.
  if (phraseEnd) {
    static constexpr double kToms[4] = {220.0, 175.0, 140.0, 110.0};
    for (int i = 0; i < 4; ++i) Tom(b, at(12 + i), 0.9, kToms[i], 0.5 - 0.33 * i);
  }
}

void BassLine(Buses& b, int bar) {
  const double t0 = bar * kBar;
  const int root = ChordOf(bar).root;
  auto note = [&](int s, int len, int midi, double vel) {
    Bass(b, t0 + s * kSixteenth, len * kSixteenth * 0.9, midi, vel);
  };
  switch (PartOf(bar)) {
    case Part::Intro:
      if (bar >= 1) {
        for (int s = 0; s < 16; s += 2) note(s, 2, root, 0.7);
      }
      break;
    case Part::Verse:
    case Part::Outro:
      for (int s = 0; s < 16; s += 2) note(s, 2, s == 12 ? root + 12 : root, s % 4 == 0 ? 1.0 : 0.8);
      break;
    case Part::Chorus:
      // A gallop: an eighth and two sixteenths to every beat.
      for (int beat = 0; beat < 4; ++beat) {
        const int s = beat * 4;
        // Only the last beat climbs through the fifth: over Dm it plays 38, 45, 50, while the
        // other beats play 38, 38, 50.
        const int top = beat == 3 ? root + 7 : root;
        note(s, 2, root, 1.0);
        note(s + 2, 1, top, 0.75);
        note(s + 3, 1, root + 12, 0.75);
      }
      break;
    case Part::Breakdown:
      note(0, 14, root, 0.7);
      break;
    case Part::Build:
      for (int s = 0; s < 16; s += (bar == 47 ? 1 : 2)) note(s, bar == 47 ? 1 : 2, root, 0.6 + 0.1 * (bar - 44));
      break;
    case Part::End:
      Bass(b, t0, 1.4, root, 1.0);
      break;
  }
}

void Harmony(Buses& b, int bar) {
  const double t0 = bar * kBar;
  const Chord& chord = ChordOf(bar);
  switch (PartOf(bar)) {
    case Part::Intro:
      // The whole intro stays on Dm, so one pad struck in bar 0 covers its four bars; striking it
      // in each bar would stack four long pads.
      if (bar == 0) Pad(b, t0, 4 * kBar - 0.3, chord.tones, 0.8);
      break;
    case Part::Verse:
      Pad(b, t0, kBar - 0.05, chord.tones, 0.9);
      if (bar >= 12 && bar < 20) {
        // The second verse adds a quiet arpeggio under the tune.
        for (int s = 0; s < 16; s += 2) {
          const int tone = chord.tones[(s / 2) % 3] + 12;
          Pluck(b, t0 + s * kSixteenth, 1.5 * kSixteenth, tone, 0.55, s % 4 == 0 ? -0.5 : 0.5);
        }
      }
      break;
    case Part::Chorus:
      Pad(b, t0, kBar - 0.05, chord.tones, 0.8);
      for (int s : {0, 3, 6, 10}) Stab(b, t0 + s * kSixteenth, 1.4 * kSixteenth, chord.tones, 0.9);
      break;
    case Part::Breakdown:
      Pad(b, t0, kBar - 0.05, chord.tones, 1.0);
      for (int s = 0; s < 16; ++s) {
        static constexpr int kShape[6] = {0, 1, 2, 3, 2, 1};
        const int k = kShape[s % 6];
        // Shape value 3 means the root an octave above the chord, and the whole figure is then
        // raised by another octave. Gm gives 67, 70, 74, 79, 74, 70; the six-step figure restarts
        // with each bar, so the sixteenth step ends on 79.
        const int tone = (k == 3 ? chord.tones[0] + 12 : chord.tones[k]) + 12;
        Pluck(b, t0 + s * kSixteenth, kSixteenth, tone, 0.5 + 0.04 * (bar - 36), s % 2 == 0 ? -0.4 : 0.4);
      }
      break;
    case Part::Build:
      if (bar == 44) {
        Pad(b, t0, 4 * kBar - 0.1, chord.tones, 1.0);
        // Lasts exactly four bars, so it ends as the verse at bar 48 comes in.
        Riser(b, t0, 4 * kBar, 1.0);
      }
      break;
    case Part::Outro:
      Pad(b, t0, kBar - 0.05, chord.tones, 0.9);
      break;
    case Part::End:
      Pad(b, t0, 0.8, chord.tones, 1.0);
      Stab(b, t0, 0.6, chord.tones, 1.0);
      break;
  }
}

}  // namespace

synth::Sound StageTune() {
  // The 1.6 s beyond the last bar leave room for the final chord to ring out.
  Buses b(kBars * kBar + 1.6);
  for (int bar = 0; bar < kBars; ++bar) {
    Drums(b, bar);
    BassLine(b, bar);
    Harmony(b, bar);
  }
  auto lead = [&](double pan, double velocity) {
    // Pan and velocity are captured by value because the returned function outlives this call's
    // parameters; the buses are shared by reference.
    return [&b, pan, velocity](double t, double length, int midi) { Lead(b, t, length, midi, velocity, pan); };
  };
  PlayMelody(kVerseMelody, 4, lead(0.0, 0.85));
  PlayMelody(kVerseMelody, 12, lead(0.0, 0.9));
  PlayMelody(kChorusMelody, 20, lead(0.0, 1.0));
  PlayMelody(kBreakdownMelody, 36, [&b](double t, double length, int midi) {
    Brass(b, t, length, midi, 0.7, 0.0);
  });
  PlayMelody(kVerseMelody, 48, lead(0.0, 0.95));
  PlayMelody(kVerseMelody, 48, [&b](double t, double length, int midi) {
    Brass(b, t, length, midi - 12, 0.55, -0.3);
  });
  PlayMelody(kChorusMelody, 56, lead(0.15, 1.0));
  PlayMelody(kChorusMelody, 56, [&b](double t, double length, int midi) {
    // Two scale steps down make a third below the lead: F5 becomes D5. A C sharp first drops to C,
    // so C#6 is answered by A5.
    Brass(b, t, length, ScaleStep(midi, -2, kDMinor), 0.6, -0.35);
  });
  PlayMelody(kOutroMelody, 72, lead(0.0, 1.0));
  // Runs last, since it reads the finished buses. The echo of three sixteenths, 0.3 s, keeps the
  // repeats on the beat grid.
  return Mixdown(b, 3 * kSixteenth, kStageTuneCeiling);
}

}  // namespace music
