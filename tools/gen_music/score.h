// What the two tunes are written in: the render buses that instruments play into,
// the instruments themselves, and the short note notation of the melodies.
#pragma once

#include <string>
#include <vector>

#include "tools/synth/synth.h"

namespace music {

constexpr int kRate = 44100;

// Stereo sample buffers. Instruments play into the dry bus and send to the echo
// and the room; the mixdown adds the returns.
struct Buses {
  std::vector<double> dryL, dryR, echoL, echoR, roomL, roomR;
  explicit Buses(double seconds);
  std::size_t Frames() const { return dryL.size(); }
  void Add(long frame, double l, double r, double echo, double room);
};

// A melody note: MIDI pitch (-1 for a rest) and length in sixteenth notes.
struct Note {
  int midi;
  int sixteenths;
};

// Parses "D5:4 A4:2 r:2 F#5:4 Bb4:2": a note name with an optional sharp or flat
// and its octave (C4 is middle C), or "r" for a rest, then ":" and the length in
// sixteenths. A malformed token ends the program with a message: the scores are
// ours, and a typo must not become a wrong note.
std::vector<Note> ParseNotes(const std::string& text);

// The MIDI pitch of a note name such as "F#3".
int Pitch(const std::string& name);

// The note that lies `steps` degrees of the scale away (negative: below); pitches
// outside the scale move to the scale tone beneath them first.
int ScaleStep(int midi, int steps, const std::vector<int>& scale);

// The instruments. Times and lengths in seconds, velocity 0..1, pan -1..1.
void Kick(Buses& b, double t, double velocity);
void Snare(Buses& b, double t, double velocity);
void HiHat(Buses& b, double t, double velocity, bool open);
void Crash(Buses& b, double t, double velocity);
void Tom(Buses& b, double t, double velocity, double hz, double pan);
void Timpani(Buses& b, double t, double velocity, double hz);
void Bass(Buses& b, double t, double length, int midi, double velocity);
void Lead(Buses& b, double t, double length, int midi, double velocity, double pan);
void Brass(Buses& b, double t, double length, int midi, double velocity, double pan);
void Pad(Buses& b, double t, double length, const std::vector<int>& chord, double velocity);
void Stab(Buses& b, double t, double length, const std::vector<int>& chord, double velocity);
void Pluck(Buses& b, double t, double length, int midi, double velocity, double pan);
void Riser(Buses& b, double t, double length, double velocity);

// The highest sample of each tune before encoding (the encoder adds a little
// ripple above it). The effects of the game sum with the tune in the same mix, so
// the ceiling leaves them their room under full scale; the victory tune plays
// after the guns have fallen silent and has their share besides.
constexpr double kStageTuneCeiling = 0.45;
constexpr double kVictoryTuneCeiling = 0.55;
// A tune also starts in the step that plays a boss's explosion, which rings for
// 2.24 s: through that and a second's slack the tune holds under a lower ceiling,
// swelling to its own over the second after.
constexpr double kOpeningSeconds = 3.3;
constexpr double kOpeningCeiling = 0.23;

// Adds the echo and room returns to the dry mix and masters it: low cut, gentle
// compression, then a limiter that holds the peaks at the ceiling (and the opening
// lower) while keeping the loudness that the compression gave.
synth::Sound Mixdown(const Buses& b, double echoSeconds, double ceiling);

synth::Sound StageTune();
synth::Sound VictoryTune();

}  // namespace music
