// Reading of the built-in sound files: RIFF WAVE with uncompressed PCM samples.
// Both device backends load sounds through this one reader, so they accept and
// refuse exactly the same files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace core {

struct WavFormat {
  int rate = 0;      // frames per second, 8000 to 48000
  int bits = 0;      // 8 (unsigned) or 16 (signed little-endian)
  int channels = 0;  // 1 or 2, a stereo frame left first
  std::size_t dataOffset = 0;  // where the samples start in the file
  std::size_t dataSize = 0;    // bytes of samples, a whole number of frames

  int FrameBytes() const { return channels * bits / 8; }
  std::size_t Frames() const { return dataSize / static_cast<std::size_t>(FrameBytes()); }
};

// The format and sample range of a WAVE file held in memory, or nothing when the
// file is not a PCM WAVE file that lies wholly inside the buffer. Never reads
// outside [file, file + size).
std::optional<WavFormat> ParseWav(const unsigned char* file, std::size_t size);

}  // namespace core
