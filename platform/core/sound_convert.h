// Turning a built-in sound into the output device's samples: its channels mapped,
// its rate changed with a band-limited resampler, 16-bit signed in the end.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/wav.h"

namespace core {

// The samples of the WAVE file (as ParseWav read it) at rate with the given
// channels, interleaved. The sound is converted as one turn of a loop: the
// resampler reads past its end into its start and before its start into its end,
// so a looped sound joins without a seam. At the file's own rate the samples come
// through unchanged (8-bit ones scaled to 16 bits); the frame count is the file's
// scaled by rate / the file's rate, rounded.
std::vector<std::int16_t> ConvertSound(const WavFormat& format, const unsigned char* file,
                                       int rate, int channels);

}  // namespace core
