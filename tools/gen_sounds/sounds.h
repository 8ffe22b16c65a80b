// The ten built-in sounds, each made by its own function, and the placing of
// voices into a sound that the functions share.
#pragma once

#include <cmath>
#include <utility>

#include "tools/synth/synth.h"

namespace sounds {

// An empty sound of the given format and length in frames.
inline synth::Sound Blank(int rate, int bits, int channels, std::size_t frames) {
  synth::Sound s;
  s.rate = rate;
  s.bits = bits;
  s.channels = channels;
  s.samples.assign(frames * static_cast<std::size_t>(channels), 0.0);
  return s;
}

// Adds a voice from startSeconds on for lengthSeconds. voice(t) gives the (left,
// right) value t seconds into the voice. A looping sound wraps the voice past its
// end back to its start, so that tails carry over the seam and the loop has none.
template <class Voice>
void Place(synth::Sound& s, double startSeconds, double lengthSeconds, bool wrap, Voice voice) {
  const auto frames = static_cast<long>(s.Frames());
  const long first = std::lround(startSeconds * s.rate);
  const long count = std::lround(lengthSeconds * s.rate);
  for (long i = 0; i < count; ++i) {
    long f = first + i;
    if (wrap) {
      f %= frames;
      if (f < 0) f += frames;
    } else if (f < 0 || f >= frames) {
      continue;
    }
    const std::pair<double, double> v = voice(static_cast<double>(i) / s.rate);
    if (s.channels == 1) {
      s.At(static_cast<std::size_t>(f), 0) += 0.5 * (v.first + v.second);
    } else {
      s.At(static_cast<std::size_t>(f), 0) += v.first;
      s.At(static_cast<std::size_t>(f), 1) += v.second;
    }
  }
}

// Runs a stateful per-frame process (filters, echoes, reverb) over a looping sound
// twice and keeps the second lap: the state at the end then matches the state at
// the start, and the loop joins without a step.
template <class Process>
void ProcessLoop(synth::Sound& s, Process process) {
  const std::size_t frames = s.Frames();
  std::vector<double> in = s.samples;
  for (int lap = 0; lap < 2; ++lap) {
    for (std::size_t f = 0; f < frames; ++f) {
      double l = in[f * s.channels];
      double r = s.channels == 2 ? in[f * s.channels + 1] : l;
      const std::pair<double, double> out = process(l, r);
      if (lap == 1) {
        if (s.channels == 1) {
          s.At(f, 0) = 0.5 * (out.first + out.second);
        } else {
          s.At(f, 0) = out.first;
          s.At(f, 1) = out.second;
        }
      }
    }
  }
}

// Takes out any offset from zero (below 25 Hz) that saturation and narrow pulses
// leave, around the loop for a looping sound.
inline void RemoveOffset(synth::Sound& s, bool loop) {
  std::vector<synth::Filter> filters(2, synth::Filter(s.rate));
  auto step = [&](double l, double r) {
    return std::pair{filters[0].High(l, 25.0), filters[1].High(r, 25.0)};
  };
  if (loop) {
    ProcessLoop(s, step);
    return;
  }
  for (std::size_t f = 0; f < s.Frames(); ++f) {
    const double l = s.At(f, 0);
    const double r = s.channels == 2 ? s.At(f, 1) : l;
    const auto [ol, orr] = step(l, r);
    s.At(f, 0) = s.channels == 2 ? ol : 0.5 * (ol + orr);
    if (s.channels == 2) s.At(f, 1) = orr;
  }
}

// Turns a loop so that it begins at its quietest frame between frames from and to
// (counted from the loop's start, and may be negative: before the seam). The loop
// stays the same; only its first play begins without a jump from silence.
inline void RotateToQuietStart(synth::Sound& s, long from, long to) {
  const auto frames = static_cast<long>(s.Frames());
  long best = 0;
  double quietest = 1e9;
  for (long f = from; f <= to; ++f) {
    const long at = ((f % frames) + frames) % frames;
    double level = 0.0;
    for (int c = 0; c < s.channels; ++c) level += std::fabs(s.At(static_cast<std::size_t>(at), c));
    if (level < quietest) {
      quietest = level;
      best = at;
    }
  }
  std::vector<double> turned(s.samples.size());
  for (long f = 0; f < frames; ++f) {
    const long src = (f + best) % frames;
    for (int c = 0; c < s.channels; ++c) {
      turned[static_cast<std::size_t>(f * s.channels + c)] = s.At(static_cast<std::size_t>(src), c);
    }
  }
  s.samples = std::move(turned);
}

// A frequency near hz that runs a whole number of cycles over a loop of the given
// frames, so a steady tone in a loop never jumps at the seam.
inline double LoopHz(double hz, std::size_t frames, int rate) {
  const double cycles = std::max(1.0, std::round(hz * static_cast<double>(frames) / rate));
  return cycles * rate / static_cast<double>(frames);
}

synth::Sound Hit();              // 0
synth::Sound Gun();              // 1
synth::Sound Damage();           // 2
synth::Sound EnemyFire();        // 3
synth::Sound PlayerExplosion();  // 4
synth::Sound BossExplosion();    // 5
synth::Sound Rotor();            // 6
synth::Sound BossRiff();         // 7
synth::Sound TitleTune();        // 8
synth::Sound BossDrone();        // 9

}  // namespace sounds
