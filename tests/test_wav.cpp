// The WAVE reader that both backends load sounds through: the built-in variant and
// its relatives are read to the exact sample range; anything malformed is refused
// without a read outside the buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/wav.h"
#include "tests/wav_fixture.h"

namespace {

// Builds small WAVE files in memory and checks that core::ParseWav returns either the exact format
// and sample range or nothing at all. Each table entry shapes a WavFixture before Build turns it
// into bytes, and Parse hands those to the reader; a refused entry may also bend the finished
// bytes. Ramp supplies sample bytes that change at every step, such as 11, 48, 85, so a range that
// is off by one byte fails the comparison. The last test cuts a good file at every length and
// spoils its signatures.
std::vector<unsigned char> Ramp(std::size_t n) {
  std::vector<unsigned char> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<unsigned char>(i * 37 + 11);
  return v;
}

// Parses a copy held in a buffer of exactly its own size, so that AddressSanitizer
// catches any read past the end.
std::optional<core::WavFormat> Parse(const std::vector<unsigned char>& file) {
  std::vector<unsigned char> exact(file);
  return core::ParseWav(exact.data(), exact.size());
}

// The usual offset of 44 is 12 bytes of RIFF header, 24 for the format chunk with its header and 8
// for the data header. A format chunk of 18 bytes moves it to 46, and so does one of 17, because
// of its fill byte.
struct Accepted {
  const char* name;
  std::function<void(WavFixture&)> shape;
  int rate, bits, channels;
  std::size_t offset;  // where the samples must be found
};

TEST(WavReader, ReadsTheVariantsOfTheBuiltInFiles) {
  const std::vector<Accepted> cases = {
      {"odd length with fill byte", [](WavFixture&) {}, 11025, 8, 1, 44},
      {"odd length ending the file", [](WavFixture& w) { w.padOddData = false; }, 11025, 8, 1, 44},
      {"INFO list after the data",
       [](WavFixture& w) { w.afterData = {InfoList("Bullet hit")}; }, 11025, 8, 1, 44},
      {"fact and INFO list after the data",
       [](WavFixture& w) {
         w.afterData = {FactChunk(7), InfoList("Boss destroyed")};
       },
       11025, 8, 1, 44},
      {"16-bit stereo at 22050 Hz",
       [](WavFixture& w) {
         w.bits = 16, w.channels = 2, w.rate = 22050, w.samples = Ramp(40);
       },
       22050, 16, 2, 44},
      {"16-bit mono at 8000 Hz, the lowest rate",
       [](WavFixture& w) { w.bits = 16, w.rate = 8000, w.samples = Ramp(12); }, 8000, 16, 1, 44},
      {"48000 Hz, the highest rate", [](WavFixture& w) { w.rate = 48000; }, 48000, 8, 1, 44},
      {"format chunk of 18 bytes", [](WavFixture& w) { w.fmtBytes = 18; }, 11025, 8, 1, 46},
      {"format chunk of odd length with its fill byte", [](WavFixture& w) { w.fmtBytes = 17; },
       11025, 8, 1, 46},
      {"chunks of odd and even length before the data",
       [](WavFixture& w) {
         // Each of the two chunks takes 12 bytes: JUNK has a header of 8, three bytes and a fill
         // byte. The samples therefore start at 68.
         w.beforeData = {{"JUNK", {1, 2, 3}}, FactChunk(7)};
       },
       11025, 8, 1, 44 + 12 + 12},
      {"bytes after the RIFF extent",
       [](WavFixture& w) {
         // The RIFF size counts from byte 8, so the extent ends at 51, exactly where seven samples
         // from 44 end.
         w.riffBytes = 43;  // the fill byte after the samples lies outside
       },
       11025, 8, 1, 44},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.name);
    WavFixture w;
    w.samples = Ramp(7);
    // Runs after the default samples are set, so an entry can replace them.
    c.shape(w);
    const std::vector<unsigned char> file = w.Build();
    const auto format = Parse(file);
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->rate, c.rate);
    EXPECT_EQ(format->bits, c.bits);
    EXPECT_EQ(format->channels, c.channels);
    EXPECT_EQ(format->dataOffset, c.offset);
    // The fill byte after an odd length is not a sample and must not be counted.
    ASSERT_EQ(format->dataSize, w.samples.size());
    EXPECT_EQ(std::memcmp(file.data() + format->dataOffset, w.samples.data(), w.samples.size()), 0);
  }
}

struct Refused {
  const char* name;
  std::function<void(WavFixture&)> shape;
  // Reaches bytes that the fixture's fields do not set. For the megabyte case, f[36 + 6] is the
  // third byte of the JUNK chunk's little-endian size, so 0x10 there makes it 0x100000. The
  // default changes nothing.
  std::function<void(std::vector<unsigned char>&)> bend = [](std::vector<unsigned char>&) {};
};

TEST(WavReader, RefusesMalformedFiles) {
  const std::vector<Refused> cases = {
      {"RIFF size one byte past the end", [](WavFixture& w) { w.riffBytes = 45; }},
      {"RIFF size at the 32-bit limit", [](WavFixture& w) { w.riffBytes = 0xFFFFFFFF; }},
      {"data claiming more than the file holds", [](WavFixture& w) { w.dataBytes = 9; }},
      {"data size at the 32-bit limit", [](WavFixture& w) { w.dataBytes = 0xFFFFFFFF; }},
      {"samples outside the RIFF extent", [](WavFixture& w) { w.riffBytes = 42; }},
      {"empty data", [](WavFixture& w) { w.samples.clear(); }},
      {"16-bit data that is not whole frames",
       [](WavFixture& w) { w.bits = 16, w.samples = Ramp(5); }},
      {"format chunk of 14 bytes", [](WavFixture& w) { w.fmtBytes = 14; }},
      {"format chunk running past the end", [](WavFixture& w) { w.fmtBytes = 0xFFFFFFF0; }},
      {"data before the format", [](WavFixture& w) { w.fmtFirst = false; }},
      {"a second format chunk", [](WavFixture& w) { w.beforeData = {{"fmt ", Ramp(16)}}; }},
      {"chunk before the data claiming a megabyte",
       [](WavFixture& w) { w.beforeData = {{"JUNK", {}}}; },
       [](std::vector<unsigned char>& f) { f[36 + 6] = 0x10; }},
      {"no data chunk at all", [](WavFixture&) {},
       [](std::vector<unsigned char>& f) {
         // Cuts the file where the data header would begin, then makes the RIFF size agree again,
         // so that the absent chunk is the only reason to refuse it.
         f.resize(36);
         FixRiffSize(f);
       }},
      {"IEEE float samples", [](WavFixture& w) { w.tag = 3, w.bits = 32; }},
      {"ADPCM compression", [](WavFixture& w) { w.tag = 2; }},
      {"extensible format tag", [](WavFixture& w) { w.tag = 0xFFFE; }},
      {"no channels", [](WavFixture& w) { w.channels = 0; }},
      {"three channels", [](WavFixture& w) { w.channels = 3, w.samples = Ramp(9); }},
      {"24-bit samples", [](WavFixture& w) { w.bits = 24, w.samples = Ramp(9); }},
      {"12-bit samples", [](WavFixture& w) { w.bits = 12; }},
      {"rate 7999 Hz", [](WavFixture& w) { w.rate = 7999; }},
      {"rate 48001 Hz", [](WavFixture& w) { w.rate = 48001; }},
      {"block size that disagrees", [](WavFixture& w) { w.blockAlign = 2; }},
      {"byte rate that disagrees", [](WavFixture& w) { w.byteRate = 11024; }},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    WavFixture w;
    c.shape(w);
    std::vector<unsigned char> file = w.Build();
    c.bend(file);
    EXPECT_FALSE(Parse(file).has_value());
  }
}

TEST(WavReader, RefusesEveryTruncationAndWrongSignature) {
  WavFixture w;
  w.samples = Ramp(7);
  w.afterData = {FactChunk(7), InfoList("Title tune")};
  const std::vector<unsigned char> file = w.Build();
  // The whole file has to be accepted first, or the refusals below would prove nothing.
  ASSERT_TRUE(Parse(file).has_value());
  // Even a cut that loses only part of the trailing list is refused, since the RIFF size then
  // claims more bytes than there are.
  for (std::size_t cut = 0; cut < file.size(); ++cut) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(Parse(std::vector<unsigned char>(file.begin(), file.begin() + cut)).has_value());
  }
  // Offsets 0, 8 and 12 hold the RIFF mark, the WAVE mark and the first chunk's name. The
  // lower-case entry shows that case matters.
  for (const auto& [at, tag] : std::vector<std::pair<int, const char*>>{
           {0, "RIFX"}, {0, "riff"}, {8, "WAVF"}, {8, "AVI "}, {12, "fmt_"}}) {
    SCOPED_TRACE(tag);
    std::vector<unsigned char> bent = file;
    std::memcpy(bent.data() + at, tag, 4);
    EXPECT_FALSE(Parse(bent).has_value());
  }
  // With a size of 0 the reader must give up before it touches the pointer.
  EXPECT_FALSE(core::ParseWav(nullptr, 0).has_value());
}

}  // namespace
