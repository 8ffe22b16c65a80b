// The small synthesizer behind the game's sounds and music: oscillators, noise,
// filters, envelopes, echo and reverb, and the WAVE writer. Everything is plain
// arithmetic with a seeded generator, so the same source always gives the same
// samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Equal-tempered pitch: MIDI note 69 is A4 at 440 Hz.
inline double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// A small fast generator of our own (xorshift64*), seeded per sound so that
// changing one sound never changes another.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Bipolar() { return Uniform() * 2.0 - 1.0; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

 private:
  std::uint64_t state_;
};

// The band-limiting correction of a step at phase t (0..1) for increment dt, which
// keeps saw and pulse waves free of the harsh aliasing of naive ones.
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A running oscillator: its phase advances by frequency / rate per sample.
class Oscillator {
 public:
  explicit Oscillator(double rate, double phase = 0.0) : rate_(rate), phase_(phase) {}
  double Sine(double hz) { return Advance(hz, [](double p, double) { return std::sin(kTwoPi * p); }); }
  double Triangle(double hz) {
    return Advance(hz, [](double p, double) { return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p; });
  }
  double Saw(double hz) {
    return Advance(hz, [](double p, double dt) { return 2.0 * p - 1.0 - PolyBlep(p, dt); });
  }
  double Pulse(double hz, double duty) {
    return Advance(hz, [duty](double p, double dt) {
      double v = p < duty ? 1.0 : -1.0;
      v += PolyBlep(p, dt);
      double q = p - duty;
      if (q < 0.0) q += 1.0;
      v -= PolyBlep(q, dt);
      return v - (2.0 * duty - 1.0);  // centred: a narrow pulse carries no offset
    });
  }
  double Phase() const { return phase_; }

 private:
  template <class Wave>
  double Advance(double hz, Wave wave) {
    const double dt = std::min(std::fabs(hz) / rate_, 0.5);
    const double v = wave(phase_, dt);
    phase_ += hz / rate_;
    phase_ -= std::floor(phase_);
    return v;
  }
  double rate_;
  double phase_;
};

// The trapezoidal state-variable filter: stays stable while its cutoff sweeps,
// which the explosions and the filtered basses rely on.
class Filter {
 public:
  explicit Filter(double rate) : rate_(rate) {}
  struct Out {
    double low, band, high;
  };
  Out Step(double in, double cutoffHz, double q) {
    const double fc = std::clamp(cutoffHz, 10.0, rate_ * 0.45);
    const double g = std::tan(kPi * fc / rate_);
    const double k = 1.0 / std::max(q, 0.1);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, in - k * v1 - v2};
  }
  double Low(double in, double hz, double q = 0.707) { return Step(in, hz, q).low; }
  double Band(double in, double hz, double q = 0.707) { return Step(in, hz, q).band; }
  double High(double in, double hz, double q = 0.707) { return Step(in, hz, q).high; }

 private:
  double rate_;
  double ic1_ = 0.0, ic2_ = 0.0;
};

// Attack, decay to a sustain level, and release after the note's length; all in
// seconds. Zero before the note and after its release.
inline double Adsr(double t, double length, double attack, double decay, double sustain,
                   double release) {
  if (t < 0.0) return 0.0;
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < length) return held(t);
  const double r = t - length;
  if (r >= release) return 0.0;
  return held(length) * (1.0 - r / release);
}

// A quick linear rise and an exponential fall with time constant tau.
inline double Strike(double t, double attack, double tau) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// An echo line of fixed length.
class Delay {
 public:
  explicit Delay(std::size_t samples) : line_(std::max<std::size_t>(samples, 1), 0.0) {}
  double Read() const { return line_[at_]; }
  void Write(double v) {
    line_[at_] = v;
    at_ = (at_ + 1) % line_.size();
  }

 private:
  std::vector<double> line_;
  std::size_t at_ = 0;
};

// A small room: parallel damped combs into series allpasses, one set per side with
// spread lengths for width.
class Reverb {
 public:
  Reverb(double rate, double size, double damping) {
    static constexpr int kCombs[4] = {1116, 1188, 1277, 1356};
    static constexpr int kAllpasses[2] = {556, 441};
    const double scale = rate / 44100.0;
    for (int side = 0; side < 2; ++side) {
      for (int c : kCombs) {
        combs_[side].push_back({Delay(static_cast<std::size_t>((c + side * 23) * scale)), 0.0});
      }
      for (int a : kAllpasses) {
        allpasses_[side].push_back(Delay(static_cast<std::size_t>((a + side * 23) * scale)));
      }
    }
    feedback_ = 0.7 + 0.28 * size;
    damping_ = damping;
  }
  std::pair<double, double> Step(double in) {
    double out[2];
    for (int side = 0; side < 2; ++side) {
      double sum = 0.0;
      for (Comb& c : combs_[side]) {
        const double y = c.line.Read();
        c.store = y * (1.0 - damping_) + c.store * damping_;
        c.line.Write(in + c.store * feedback_);
        sum += y;
      }
      for (Delay& a : allpasses_[side]) {
        const double b = a.Read();
        a.Write(sum + b * 0.5);
        sum = b - sum;
      }
      out[side] = sum * 0.25;
    }
    return {out[0], out[1]};
  }

 private:
  struct Comb {
    Delay line;
    double store;
  };
  std::vector<Comb> combs_[2];
  std::vector<Delay> allpasses_[2];
  double feedback_ = 0.8;
  double damping_ = 0.3;
};

// Equal-power placement: -1 left, 0 centre, 1 right.
inline std::pair<double, double> Pan(double v, double pan) {
  const double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  return {v * std::cos(a), v * std::sin(a)};
}

// Interleaved samples, each in -1..1, and the file they become.
struct Sound {
  int rate = 11025;
  int bits = 16;
  int channels = 1;
  std::vector<double> samples;  // frames * channels, a stereo frame left first

  std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  double& At(std::size_t frame, int channel) { return samples[frame * channels + channel]; }
};

inline double Peak(const Sound& s) {
  double peak = 0.0;
  for (double v : s.samples) peak = std::max(peak, std::fabs(v));
  return peak;
}

inline void ScaleToPeak(Sound& s, double peak) {
  const double current = Peak(s);
  if (current <= 0.0) return;
  for (double& v : s.samples) v *= peak / current;
}

// The highest level of the wave that the samples stand for, between the samples as
// well as on them: what a player's resampler gives back at a higher rate. Found by
// band-limited interpolation at eight points between each pair of samples; a
// looping sound wraps around its seam.
inline double TruePeak(const Sound& s, bool loop) {
  constexpr int kTaps = 16;  // on each side
  constexpr int kPhases = 8;
  double kernel[kPhases][2 * kTaps];
  for (int p = 0; p < kPhases; ++p) {
    const double frac = static_cast<double>(p) / kPhases;
    for (int k = 0; k < 2 * kTaps; ++k) {
      const double t = (k - kTaps + 1) - frac;
      const double sinc = std::fabs(t) < 1e-12 ? 1.0 : std::sin(kPi * t) / (kPi * t);
      const double w = 0.42 + 0.5 * std::cos(kPi * t / kTaps) + 0.08 * std::cos(2.0 * kPi * t / kTaps);
      kernel[p][k] = sinc * w;
    }
  }
  const auto frames = static_cast<long>(s.Frames());
  double peak = 0.0;
  for (int c = 0; c < s.channels; ++c) {
    auto at = [&](long f) {
      if (loop) return s.samples[static_cast<std::size_t>(((f % frames + frames) % frames) * s.channels + c)];
      return f < 0 || f >= frames ? 0.0 : s.samples[static_cast<std::size_t>(f * s.channels + c)];
    };
    for (long f = 0; f < frames; ++f) {
      peak = std::max(peak, std::fabs(at(f)));
      for (int p = 1; p < kPhases; ++p) {
        double v = 0.0;
        for (int k = 0; k < 2 * kTaps; ++k) v += at(f - kTaps + 1 + k) * kernel[p][k];
        peak = std::max(peak, std::fabs(v));
      }
    }
  }
  return peak;
}

inline double Rms(const Sound& s) {
  double sum = 0.0;
  for (double v : s.samples) sum += v * v;
  return s.samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.samples.size()));
}

namespace detail {
// The least of values over every window of 2 * radius + 1 entries centred on each
// entry (ends padded with `pad`), by the running-minimum queue.
inline std::vector<double> WindowMin(const std::vector<double>& values, std::size_t radius, double pad) {
  const std::size_t n = values.size();
  auto at = [&](std::size_t i) { return i < radius || i >= n + radius ? pad : values[i - radius]; };
  std::vector<double> out(n);
  std::vector<std::size_t> queue;  // indices into the padded sequence, values rising
  std::size_t head = 0;
  for (std::size_t i = 0; i < n + 2 * radius; ++i) {
    while (queue.size() > head && at(queue.back()) >= at(i)) queue.pop_back();
    queue.push_back(i);
    if (i < 2 * radius) continue;
    const std::size_t first = i - 2 * radius;
    while (queue[head] < first) ++head;
    out[first] = at(queue[head]);
  }
  return out;
}
}  // namespace detail

// A look-ahead limiter: holds every sample within +-ceilingAt(frame). The gain
// falls smoothly over `lookaheadSeconds` before each peak that would pass the
// ceiling and recovers over `releaseSeconds` after it, so only the tips of the
// loudest moments are turned down, without a click or a flattened edge. Both sides
// share one gain, so the stereo image holds still. A looping sound is taken as one
// turn of its loop: the gain carries across the seam.
template <class Ceiling>
void LimitTo(Sound& s, Ceiling ceilingAt, double lookaheadSeconds, double releaseSeconds, bool loop) {
  const std::size_t frames = s.Frames();
  if (frames == 0) return;
  const int laps = loop ? 3 : 1;  // a loop is worked on three turns; the middle one is kept
  std::vector<double> need(frames * static_cast<std::size_t>(laps));
  for (std::size_t i = 0; i < need.size(); ++i) {
    double peak = 0.0;
    for (int c = 0; c < s.channels; ++c) peak = std::max(peak, std::fabs(s.At(i % frames, c)));
    const double ceiling = ceilingAt(i % frames);
    need[i] = peak > ceiling ? ceiling / peak : 1.0;
  }
  const auto radius = static_cast<std::size_t>(std::max(1L, std::lround(lookaheadSeconds * s.rate)));
  // Every held gain within the radius of a peak is at most what that peak needs, so
  // their average is too: the ramp down is done before the peak arrives.
  const std::vector<double> held = detail::WindowMin(need, radius, 1.0);
  std::vector<double> before(held.size() + 1, 0.0);  // running sums of held
  for (std::size_t i = 0; i < held.size(); ++i) before[i + 1] = before[i] + held[i];
  std::vector<double> gain(held.size());
  const auto last = static_cast<long>(held.size()) - 1;
  const auto r = static_cast<long>(radius);
  for (long i = 0; i <= last; ++i) {
    const long from = std::max(0L, i - r), to = std::min(last, i + r);
    gain[static_cast<std::size_t>(i)] =
        (before[static_cast<std::size_t>(to + 1)] - before[static_cast<std::size_t>(from)]) /
        static_cast<double>(to - from + 1);
  }
  const double recover = 1.0 - std::exp(-1.0 / (releaseSeconds * s.rate));
  double g = 1.0;
  for (double& v : gain) {
    g = std::min(v, g + (1.0 - g) * recover);
    v = g;
  }
  const std::size_t kept = loop ? frames : 0;
  for (std::size_t f = 0; f < frames; ++f) {
    const double ceiling = ceilingAt(f);
    for (int c = 0; c < s.channels; ++c) {
      double& v = s.At(f, c);
      v = std::clamp(v * gain[kept + f], -ceiling, ceiling);
    }
  }
}

// The limiter with one ceiling throughout.
inline void Limit(Sound& s, double ceiling, double lookaheadSeconds, double releaseSeconds, bool loop) {
  LimitTo(s, [ceiling](std::size_t) { return ceiling; }, lookaheadSeconds, releaseSeconds, loop);
}

// Short linear fades at both ends, so a one-shot sound starts and ends at rest.
inline void FadeEnds(Sound& s, double inSeconds, double outSeconds) {
  const std::size_t frames = s.Frames();
  const auto in = static_cast<std::size_t>(inSeconds * s.rate);
  const auto out = static_cast<std::size_t>(outSeconds * s.rate);
  for (std::size_t f = 0; f < frames; ++f) {
    double g = 1.0;
    if (f < in) g = static_cast<double>(f) / static_cast<double>(in);
    if (f + out >= frames && out > 0) {
      g = std::min(g, static_cast<double>(frames - 1 - f) / static_cast<double>(out));
    }
    for (int c = 0; c < s.channels; ++c) s.At(f, c) *= g;
  }
}

// What a file carries after its samples: an INFO list of (four-letter id, text)
// pairs, and a "fact" chunk with the frame count.
struct Trailer {
  std::vector<std::pair<std::string, std::string>> info;
  bool fact = false;
};

namespace detail {
inline void Put16(std::vector<unsigned char>& b, std::uint32_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
inline void Put32(std::vector<unsigned char>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void PutTag(std::vector<unsigned char>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}
inline void PutChunk(std::vector<unsigned char>& b, const char* tag,
                     const std::vector<unsigned char>& body) {
  PutTag(b, tag);
  Put32(b, static_cast<std::uint32_t>(body.size()));
  for (unsigned char c : body) b.push_back(c);
  if (body.size() & 1) b.push_back(0);
}
}  // namespace detail

// The file bytes: "RIFF", "WAVE", a 16-byte "fmt " chunk, the "data" chunk, then
// whatever the trailer asks for. 8-bit samples are unsigned, 16-bit signed.
inline std::vector<unsigned char> EncodeWav(const Sound& s, const Trailer& trailer) {
  using namespace detail;
  std::vector<unsigned char> fmt;
  const std::uint32_t block = static_cast<std::uint32_t>(s.channels * s.bits / 8);
  Put16(fmt, 1);
  Put16(fmt, static_cast<std::uint32_t>(s.channels));
  Put32(fmt, static_cast<std::uint32_t>(s.rate));
  Put32(fmt, static_cast<std::uint32_t>(s.rate) * block);
  Put16(fmt, block);
  Put16(fmt, static_cast<std::uint32_t>(s.bits));

  std::vector<unsigned char> data;
  for (double v : s.samples) {
    const double c = std::clamp(v, -1.0, 1.0);
    if (s.bits == 8) {
      data.push_back(static_cast<unsigned char>(std::lround(c * 127.0) + 128));
    } else {
      Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0))));
    }
  }

  std::vector<unsigned char> body;
  PutTag(body, "WAVE");
  PutChunk(body, "fmt ", fmt);
  PutChunk(body, "data", data);
  if (trailer.fact) {
    std::vector<unsigned char> fact;
    Put32(fact, static_cast<std::uint32_t>(s.Frames()));
    PutChunk(body, "fact", fact);
  }
  if (!trailer.info.empty()) {
    std::vector<unsigned char> list;
    PutTag(list, "INFO");
    for (const auto& [id, text] : trailer.info) {
      std::vector<unsigned char> z(text.begin(), text.end());
      z.push_back(0);
      PutChunk(list, id.c_str(), z);
    }
    PutChunk(body, "LIST", list);
  }
  std::vector<unsigned char> file;
  PutTag(file, "RIFF");
  Put32(file, static_cast<std::uint32_t>(body.size()));
  for (unsigned char c : body) file.push_back(c);
  return file;
}

inline bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace synth
