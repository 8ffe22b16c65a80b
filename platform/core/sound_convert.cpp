#include "platform/core/sound_convert.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace core {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Zero crossings of the windowed sinc on each side, at the lower of the two rates.
constexpr int kZeroCrossings = 12;
// Above this many distinct phases the filter is worked out per sample instead of
// from a table (only odd rate pairs get there).
constexpr std::int64_t kMaxTablePhases = 4096;
// The pass band stops short of the lower rate's Nyquist frequency to leave room
// for the filter's slope.
constexpr double kPassBand = 0.9;

double ReadSample(const WavFormat& f, const unsigned char* data, std::size_t frame, int channel) {
  const std::size_t at = frame * static_cast<std::size_t>(f.FrameBytes()) +
                         static_cast<std::size_t>(channel * f.bits / 8);
  if (f.bits == 8) return (static_cast<int>(data[at]) - 128) / 128.0;
  const auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[at] | data[at + 1] << 8));
  return v / 32768.0;
}

double Blackman(double x) {  // x in -1..1
  return 0.42 + 0.5 * std::cos(kPi * x) + 0.08 * std::cos(2.0 * kPi * x);
}

class Resampler {
 public:
  Resampler(int inRate, int outRate) {
    const std::int64_t g = std::gcd(inRate, outRate);
    phases_ = outRate / g;
    step_ = inRate / g;
    const double scale = std::min(1.0, static_cast<double>(outRate) / inRate);
    cutoff_ = kPassBand * scale;
    half_ = (static_cast<int>(std::ceil(kZeroCrossings / scale)) + 1) / 2 * 2;
    if (phases_ <= kMaxTablePhases) {
      table_.resize(static_cast<std::size_t>(phases_ * Taps()));
      for (std::int64_t p = 0; p < phases_; ++p) Kernel(p, &table_[static_cast<std::size_t>(p * Taps())]);
    }
  }

  std::vector<double> Run(const std::vector<double>& x, std::size_t outFrames) const {
    const auto n = static_cast<std::int64_t>(x.size());
    std::vector<double> y(outFrames);
    std::vector<double> scratch(static_cast<std::size_t>(Taps()));
    // Output frame j lies at input frame j * step_ / phases_: base plus
    // phase / phases_, both advanced without a division per frame.
    std::int64_t base = 0;
    std::int64_t phase = 0;
    const std::int64_t wholeStep = step_ / phases_;
    const std::int64_t partStep = step_ % phases_;
    for (std::size_t j = 0; j < outFrames; ++j) {
      if (j > 0) {
        base += wholeStep;
        phase += partStep;
        if (phase >= phases_) phase -= phases_, ++base;
      }
      const double* h = scratch.data();
      if (table_.empty()) {
        Kernel(phase, scratch.data());
      } else {
        h = &table_[static_cast<std::size_t>(phase * Taps())];
      }
      const std::int64_t first = base - half_ + 1;
      double sum = 0.0;
      if (first >= 0 && first + Taps() <= n) {
        // Four running sums, so the additions need not wait on each other.
        const double* in = &x[static_cast<std::size_t>(first)];
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
        for (int k = 0; k < Taps(); k += 4) {
          s0 += in[k] * h[k];
          s1 += in[k + 1] * h[k + 1];
          s2 += in[k + 2] * h[k + 2];
          s3 += in[k + 3] * h[k + 3];
        }
        sum = (s0 + s1) + (s2 + s3);
      } else {
        // Near either end the taps run around into the other end.
        for (int k = 0; k < Taps(); ++k) {
          std::int64_t at = (first + k) % n;
          if (at < 0) at += n;
          sum += x[static_cast<std::size_t>(at)] * h[k];
        }
      }
      y[j] = sum;
    }
    return y;
  }

 private:
  int Taps() const { return 2 * half_; }  // a multiple of four

  // The filter for output samples that fall phase/phases_ of the way between two
  // input samples, scaled so that its taps add up to 1 (a steady level passes
  // unchanged).
  void Kernel(std::int64_t phase, double* h) const {
    const double frac = static_cast<double>(phase) / static_cast<double>(phases_);
    double total = 0.0;
    for (int k = 0; k < Taps(); ++k) {
      const double t = (k - half_ + 1) - frac;
      const double x = cutoff_ * t;
      const double sinc = std::fabs(x) < 1e-12 ? 1.0 : std::sin(kPi * x) / (kPi * x);
      h[k] = std::fabs(t) >= half_ ? 0.0 : sinc * Blackman(t / half_);
      total += h[k];
    }
    for (int k = 0; k < Taps(); ++k) h[k] /= total;
  }

  std::int64_t phases_ = 1;
  std::int64_t step_ = 1;
  double cutoff_ = 1.0;
  int half_ = kZeroCrossings;
  std::vector<double> table_;
};

}  // namespace

std::vector<std::int16_t> ConvertSound(const WavFormat& format, const unsigned char* file,
                                       int rate, int channels) {
  const unsigned char* data = file + format.dataOffset;
  const std::size_t frames = format.Frames();
  const std::size_t outFrames = static_cast<std::size_t>(
      (static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(rate) * 2 +
       static_cast<std::uint64_t>(format.rate)) /
      (2 * static_cast<std::uint64_t>(format.rate)));

  std::vector<std::vector<double>> planes(static_cast<std::size_t>(format.channels),
                                          std::vector<double>(frames));
  for (int c = 0; c < format.channels; ++c) {
    for (std::size_t f = 0; f < frames; ++f) {
      planes[static_cast<std::size_t>(c)][f] = ReadSample(format, data, f, c);
    }
  }
  if (rate != format.rate) {
    const Resampler resampler(format.rate, rate);
    for (auto& plane : planes) plane = resampler.Run(plane, outFrames);
  }

  std::vector<std::int16_t> out(outFrames * static_cast<std::size_t>(channels));
  // Rounded half away from zero by hand: a library call per sample would cost more
  // than the resampling.
  auto put = [](double v) {
    const double x = std::clamp(v * 32768.0, -32768.0, 32767.0);
    return static_cast<std::int16_t>(x >= 0.0 ? x + 0.5 : x - 0.5);
  };
  for (std::size_t f = 0; f < outFrames; ++f) {
    for (int c = 0; c < channels; ++c) {
      double v = 0.0;
      if (format.channels == 1) {
        v = c < 2 ? planes[0][f] : 0.0;
      } else if (channels == 1) {
        v = 0.5 * (planes[0][f] + planes[1][f]);
      } else if (c < 2) {
        v = planes[static_cast<std::size_t>(c)][f];
      }
      out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = put(v);
    }
  }
  return out;
}

}  // namespace core
