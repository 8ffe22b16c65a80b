// WAVE files made in memory for tests: the built-in variant by default, with every
// field open to be bent into a malformed file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WavChunk {
  std::string id;  // four characters
  std::vector<unsigned char> body;
};

struct WavFixture {
  int tag = 1;
  int channels = 1;
  int rate = 11025;
  int bits = 8;
  std::optional<std::uint32_t> byteRate;    // default: rate * block
  std::optional<std::uint32_t> blockAlign;  // default: channels * bits / 8
  std::uint32_t fmtBytes = 16;              // above 16, zero bytes follow the fields
  std::vector<unsigned char> samples = std::vector<unsigned char>(7, 0x80);
  std::vector<WavChunk> beforeData;
  std::vector<WavChunk> afterData;
  std::optional<std::uint32_t> dataBytes;  // what the data header claims
  std::optional<std::uint32_t> riffBytes;  // what the RIFF header claims
  bool padOddData = true;                  // the fill byte after odd-length samples
  bool fmtFirst = true;                    // false: the data chunk comes first

  std::vector<unsigned char> Build() const {
    std::vector<unsigned char> body;
    auto tag4 = [&](const std::string& s) {
      for (int i = 0; i < 4; ++i) body.push_back(static_cast<unsigned char>(s[i]));
    };
    auto u16 = [&](std::uint32_t v) {
      body.push_back(static_cast<unsigned char>(v));
      body.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
      u16(v & 0xFFFF);
      u16(v >> 16);
    };
    auto chunk = [&](const WavChunk& c) {
      tag4(c.id);
      u32(static_cast<std::uint32_t>(c.body.size()));
      body.insert(body.end(), c.body.begin(), c.body.end());
      if (c.body.size() % 2) body.push_back(0);
    };
    auto data = [&] {
      tag4("data");
      u32(dataBytes.value_or(static_cast<std::uint32_t>(samples.size())));
      body.insert(body.end(), samples.begin(), samples.end());
      if (samples.size() % 2 && padOddData) body.push_back(0);
    };
    auto fmt = [&] {
      const std::uint32_t block = blockAlign.value_or(static_cast<std::uint32_t>(channels * bits / 8));
      tag4("fmt ");
      u32(fmtBytes);
      u16(static_cast<std::uint32_t>(tag));
      u16(static_cast<std::uint32_t>(channels));
      u32(static_cast<std::uint32_t>(rate));
      u32(byteRate.value_or(static_cast<std::uint32_t>(rate) * block));
      u16(block);
      u16(static_cast<std::uint32_t>(bits));
      // A huge claimed size is a lie told in the header alone.
      const std::uint32_t written = fmtBytes <= 1024 ? fmtBytes : 16;
      for (std::uint32_t i = 16; i < written; ++i) body.push_back(0);
      if (written % 2) body.push_back(0);
    };
    tag4("WAVE");
    if (fmtFirst) {
      fmt();
      for (const WavChunk& c : beforeData) chunk(c);
      data();
    } else {
      data();
      fmt();
    }
    for (const WavChunk& c : afterData) chunk(c);

    std::vector<unsigned char> file = {'R', 'I', 'F', 'F'};
    const std::uint32_t riff = riffBytes.value_or(static_cast<std::uint32_t>(body.size()));
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<unsigned char>(riff >> (8 * i)));
    file.insert(file.end(), body.begin(), body.end());
    return file;
  }
};

// Rewrites the RIFF size to match the bytes that follow it.
inline void FixRiffSize(std::vector<unsigned char>& file) {
  const auto riff = static_cast<std::uint32_t>(file.size() - 8);
  for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<unsigned char>(riff >> (8 * i));
}

// A LIST chunk of type INFO with one name entry, as several built-in sounds carry.
inline WavChunk InfoList(const std::string& name) {
  WavChunk c{"LIST", {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M'}};
  std::string text = name;
  text.push_back('\0');
  const auto size = static_cast<std::uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) c.body.push_back(static_cast<unsigned char>(size >> (8 * i)));
  c.body.insert(c.body.end(), text.begin(), text.end());
  if (text.size() % 2) c.body.push_back(0);
  return c;
}

inline WavChunk FactChunk(std::uint32_t frames) {
  WavChunk c{"fact", {}};
  for (int i = 0; i < 4; ++i) c.body.push_back(static_cast<unsigned char>(frames >> (8 * i)));
  return c;
}
