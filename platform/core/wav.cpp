#include "platform/core/wav.h"

#include <cstring>

namespace core {
namespace {

constexpr std::uint64_t kChunkHeaderBytes = 8;
constexpr std::uint64_t kPcmFormatBytes = 16;
constexpr int kPcmTag = 1;
constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 48000;

std::uint32_t Read16(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t Read32(const unsigned char* p) {
  return Read16(p) | Read16(p + 2) << 16;
}

bool IsTag(const unsigned char* p, const char (&tag)[5]) { return std::memcmp(p, tag, 4) == 0; }

// The format chunk's fields, checked against each other: a header whose byte rate
// or block size disagrees with its channels and bits is not trusted.
std::optional<WavFormat> ReadPcmFormat(const unsigned char* fmt) {
  const int tag = static_cast<int>(Read16(fmt));
  const int channels = static_cast<int>(Read16(fmt + 2));
  const std::uint32_t rate = Read32(fmt + 4);
  const std::uint32_t byteRate = Read32(fmt + 8);
  const int blockAlign = static_cast<int>(Read16(fmt + 12));
  const int bits = static_cast<int>(Read16(fmt + 14));
  if (tag != kPcmTag) return std::nullopt;
  if (channels != 1 && channels != 2) return std::nullopt;
  if (bits != 8 && bits != 16) return std::nullopt;
  if (rate < kLowestRate || rate > kHighestRate) return std::nullopt;
  if (blockAlign != channels * bits / 8) return std::nullopt;
  if (byteRate != rate * static_cast<std::uint32_t>(blockAlign)) return std::nullopt;
  WavFormat format;
  format.rate = static_cast<int>(rate);
  format.bits = bits;
  format.channels = channels;
  return format;
}

}  // namespace

std::optional<WavFormat> ParseWav(const unsigned char* file, std::size_t size) {
  if (file == nullptr || size < 12) return std::nullopt;
  if (!IsTag(file, "RIFF") || !IsTag(file + 8, "WAVE")) return std::nullopt;

  // Every offset is worked out in 64 bits from 32-bit fields, so no sum can wrap;
  // the RIFF size bounds the walk and must itself lie inside the buffer.
  const std::uint64_t end = kChunkHeaderBytes + Read32(file + 4);
  if (end > size) return std::nullopt;

  std::uint64_t at = 12;
  if (at + kChunkHeaderBytes > end || !IsTag(file + at, "fmt ")) return std::nullopt;
  const std::uint64_t fmtBytes = Read32(file + at + 4);
  if (fmtBytes < kPcmFormatBytes || at + kChunkHeaderBytes + fmtBytes > end) return std::nullopt;
  std::optional<WavFormat> format = ReadPcmFormat(file + at + kChunkHeaderBytes);
  if (!format) return std::nullopt;
  at += kChunkHeaderBytes + fmtBytes + (fmtBytes & 1);

  // Chunks between the format and the samples are passed over; a chunk of odd
  // length is followed by one fill byte.
  while (at + kChunkHeaderBytes <= end) {
    const unsigned char* header = file + at;
    const std::uint64_t bytes = Read32(header + 4);
    const std::uint64_t body = at + kChunkHeaderBytes;
    if (body + bytes > end) return std::nullopt;
    if (IsTag(header, "fmt ")) return std::nullopt;
    if (IsTag(header, "data")) {
      const auto frameBytes = static_cast<std::uint64_t>(format->FrameBytes());
      if (bytes == 0 || bytes % frameBytes != 0) return std::nullopt;
      format->dataOffset = static_cast<std::size_t>(body);
      format->dataSize = static_cast<std::size_t>(bytes);
      return format;
    }
    at = body + bytes + (bytes & 1);
  }
  return std::nullopt;
}

}  // namespace core
