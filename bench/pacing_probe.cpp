// Measures the SDL backend's frame pacing: opens the game's screen, presents a moving
// picture with SetFramePacing(75) for a while, and prints the spread of the frame
// intervals and the CPU used, then the cost of presenting without pacing.
//
//   bench_pacing_probe [seconds] [window|fullscreen]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Stripes that move one pixel a frame, so a dropped or doubled frame shows.
void DrawFrame(int frame) {
  std::uint32_t* pixels = core::BackBuffer();
  for (int y = 0; y < core::kScreenHeight; ++y) {
    for (int x = 0; x < core::kScreenWidth; ++x) {
      const int band = ((x + frame) / 32 + y / 32) & 1;
      pixels[y * core::kScreenWidth + x] = band ? PackRgb(40, 120, 200) : PackRgb(230, 200, 60);
    }
  }
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const bool fullScreen = argc > 2 && std::strcmp(argv[2], "fullscreen") == 0;

  if (!InitSpriteSystem() || !InitKeyboardInput()) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  sdl::WindowRequest& request = sdl::RequestedWindow(0);
  request = {true, 640, 480, "Talvenor pacing probe", 0xC80001};
  const int opened = fullScreen ? OpenFullScreenDisplay(640, 480, 32, "Talvenor pacing probe")
                                : OpenScreenInWindow(1, 0, 0, 640, 480, 0, 0, 0);
  if (!opened) {
    std::fprintf(stderr, "the screen did not open\n");
    return 1;
  }
  SetFramePacing(75);

  std::vector<double> intervals;
  const auto start = Clock::now();
  const double cpuStart = CpuSeconds();
  auto previous = start;
  for (int frame = 0; Milliseconds(Clock::now() - start) < seconds * 1000.0; ++frame) {
    // The game's own pass: one window event and its 1 ms sleep, the keyboard, drawing.
    if (!fullScreen && PollAppEvent() != kEventClose) SleepMilliseconds(1);
    PollKeyboard();
    DrawFrame(frame);
    PresentFrame();
    const auto now = Clock::now();
    if (frame > 0) intervals.push_back(Milliseconds(now - previous));
    previous = now;
  }
  const double elapsed = Milliseconds(Clock::now() - start) / 1000.0;
  const double cpu = CpuSeconds() - cpuStart;

  const double target = 1000.0 / 76.0;
  const auto within = std::count_if(intervals.begin(), intervals.end(), [&](double ms) {
    return ms > target - 1.0 && ms < target + 1.0;
  });
  std::printf("mode %s, %zu frames in %.2f s: %.2f frames/s\n",
              fullScreen ? "fullscreen" : "window", intervals.size() + 1, elapsed,
              static_cast<double>(intervals.size()) / elapsed);
  std::printf("interval ms: target %.3f  p1 %.3f  p50 %.3f  p99 %.3f  max %.3f\n", target,
              Percentile(intervals, 0.01), Percentile(intervals, 0.5), Percentile(intervals, 0.99),
              *std::max_element(intervals.begin(), intervals.end()));
  std::printf("within 1 ms of target: %.2f%%\n",
              100.0 * static_cast<double>(within) / static_cast<double>(intervals.size()));
  std::printf("cpu: %.1f%% of one core\n", 100.0 * cpu / elapsed);

  // Without pacing, presenting costs only the upload and the drawing (and, in full
  // screen, the scaling).
  SetFramePacing(0);
  std::vector<double> presentTimes;
  for (int frame = 0; frame < 300; ++frame) {
    DrawFrame(frame);
    const auto beforePresent = Clock::now();
    PresentFrame();
    presentTimes.push_back(Milliseconds(Clock::now() - beforePresent));
  }
  std::printf("unpaced present ms: p50 %.3f  p99 %.3f\n", Percentile(presentTimes, 0.5),
              Percentile(presentTimes, 0.99));
  return 0;
}
