// Feeds arbitrary bytes to the WAVE reader: it must never read outside the buffer,
// and whatever it accepts must hold a sample range inside the file in a format the
// converter can turn into device samples.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/core/sound_convert.h"
#include "platform/core/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto format = core::ParseWav(data, size);
  if (!format) return 0;
  const bool sane = format->dataOffset + format->dataSize <= size && format->dataSize > 0 &&
                    format->dataSize % static_cast<std::size_t>(format->FrameBytes()) == 0 &&
                    (format->channels == 1 || format->channels == 2) &&
                    (format->bits == 8 || format->bits == 16) && format->rate >= 8000 &&
                    format->rate <= 48000;
  if (!sane) std::abort();
  const auto samples = core::ConvertSound(*format, data, 44100, 2);
  const auto rate = static_cast<std::size_t>(format->rate);
  const std::size_t expected = (format->Frames() * 44100 * 2 + rate) / (2 * rate);
  if (samples.size() != expected * 2) std::abort();
  return 0;
}
