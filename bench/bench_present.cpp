// The device work of one frame on the headless backend: the window event, the
// keyboard poll and presenting, and a joystick poll through SDL's virtual joystick.
// (The SDL screen's own cost is measured on the real binary by bench/real_binary.sh
// and bench/pacing.sh.)
#include <benchmark/benchmark.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

void BM_HeadlessDeviceFrame(benchmark::State& state) {
  headless::Reset();
  headless::SetKeyDown(203, true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(PollAppEvent());
    PollKeyboard();
    benchmark::DoNotOptimize(IsKeyDown(203));
    PresentFrame();
  }
  headless::Reset();
}
BENCHMARK(BM_HeadlessDeviceFrame);

void BM_VirtualJoystickPoll(benchmark::State& state) {
  headless::Reset();
  headless::SetJoystickCount(1);
  headless::SetJoystickState(1000, -1000, true);
  if (InitJoystickInput() != 1) {
    state.SkipWithError("no virtual joystick");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(PollJoystick(0));
    benchmark::DoNotOptimize(JoystickDirectionX(0) + JoystickDirectionY(0));
    benchmark::DoNotOptimize(IsJoystickButtonDown(0, 1));
  }
  headless::Reset();
}
BENCHMARK(BM_VirtualJoystickPoll);

}  // namespace
