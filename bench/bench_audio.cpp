// Start-up cost of the sounds: reading the ten built-in files and converting them
// to the device's 44100 Hz stereo, which the SDL backend does once per sound.
#include <benchmark/benchmark.h>

#include "game/data/catalogue.h"
#include "platform/core/sound_convert.h"
#include "platform/core/wav.h"

namespace {

void ParseAllSounds(benchmark::State& state) {
  for (auto _ : state) {
    for (int n = 0; n < 10; ++n) {
      const AssetFile f = SoundFile(n);
      benchmark::DoNotOptimize(core::ParseWav(f.data, f.size));
    }
  }
}
BENCHMARK(ParseAllSounds);

void ConvertSoundToDevice(benchmark::State& state) {
  const AssetFile f = SoundFile(static_cast<int>(state.range(0)));
  const auto format = core::ParseWav(f.data, f.size);
  for (auto _ : state) benchmark::DoNotOptimize(core::ConvertSound(*format, f.data, 44100, 2));
  state.SetLabel(std::to_string(format->rate) + " Hz, " + std::to_string(format->Frames()) + " frames");
}
BENCHMARK(ConvertSoundToDevice)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

void ConvertAllSoundsToDevice(benchmark::State& state) {
  for (auto _ : state) {
    for (int n = 0; n < 10; ++n) {
      const AssetFile f = SoundFile(n);
      const auto format = core::ParseWav(f.data, f.size);
      benchmark::DoNotOptimize(core::ConvertSound(*format, f.data, 44100, 2));
    }
  }
}
BENCHMARK(ConvertAllSoundsToDevice)->Unit(benchmark::kMillisecond);

}  // namespace
