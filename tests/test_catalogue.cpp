// The built-in pictures: every number's size and kind as the game draws it, the
// numbers that hold nothing, the frames that must match each other, and the
// colour keys, modes and sounds that start-up loading leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/data/catalogue.h"
#include "tests/bmp_fixture.h"
#include "tests/harness.h"

namespace {

// Checks the game's built-in pictures against a hand-written table of sizes and kinds, first as
// raw files and then as start-up loading leaves them. The file tests decode each BMP with a small
// strict reader of their own, so a mistake in the engine's loader cannot hide a bad picture. The
// table is expanded into single numbers for the loops and searched again for what each number
// should be. The last, parameterised test starts a whole game harness for each option pair and
// compares loaded pixels, keys, modes and the audio log with the same expectations.
enum class Kind { Opaque, Keyed, Shadow };

// Both ends of the range count, so a lone picture repeats its number, as in {13, 13, ...}. All
// numbers in a range share one size and kind.
struct Expected {
  int first, last;
  int width, height;
  Kind kind;
};

// The ranges must not overlap, because the lookup returns the first match. A number that no range
// covers, such as 39, means there is no picture, and other tests rely on those gaps.
constexpr Expected kCatalogue[] = {
    {0, 0, 2016, 32, Kind::Opaque},   {1, 2, 480, 32, Kind::Opaque},
    {3, 4, 32, 416, Kind::Opaque},    {5, 8, 60, 60, Kind::Keyed},
    {9, 12, 32, 32, Kind::Shadow},    {13, 13, 6, 6, Kind::Keyed},
    {14, 14, 32, 32, Kind::Shadow},   {15, 16, 64, 64, Kind::Keyed},
    {17, 17, 32, 32, Kind::Shadow},   {18, 19, 64, 64, Kind::Keyed},
    {20, 20, 32, 32, Kind::Shadow},   {21, 22, 64, 64, Kind::Keyed},
    {23, 23, 32, 32, Kind::Shadow},   {24, 25, 64, 64, Kind::Keyed},
    {26, 26, 32, 32, Kind::Shadow},   {27, 28, 64, 64, Kind::Keyed},
    {29, 31, 64, 64, Kind::Keyed},    {32, 36, 32, 32, Kind::Keyed},
    {37, 38, 6, 6, Kind::Keyed},      {40, 47, 64, 64, Kind::Keyed},
    {49, 50, 201, 40, Kind::Keyed},   {51, 51, 160, 480, Kind::Opaque},
    {52, 52, 4, 25, Kind::Opaque},    {53, 53, 346, 357, Kind::Keyed},
    {54, 54, 340, 194, Kind::Keyed},  {55, 57, 90, 98, Kind::Keyed},
    {60, 69, 16, 16, Kind::Opaque},   {70, 72, 247, 61, Kind::Keyed},
    {75, 75, 340, 194, Kind::Keyed},
};

// Returns a pointer into the static table, or null for a gap. Callers that dereference it directly
// must take their number from AllNumbers.
const Expected* Find(int n) {
  for (const Expected& e : kCatalogue)
    if (n >= e.first && n <= e.last) return &e;
  return nullptr;
}

std::vector<int> AllNumbers() {
  std::vector<int> numbers;
  for (const Expected& e : kCatalogue)
    for (int n = e.first; n <= e.last; ++n) numbers.push_back(n);
  return numbers;
}

// A picture decoded by the test itself, which insists on the catalogue's file
// variant: "BM", a size field equal to the file's length, 54-byte headers, 24 bits
// uncompressed, bottom-up rows and two zero bytes at the end.
struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // PackRgb colours, top row first
  // Row-major index without a bounds check: in a picture 32 wide, (3, 2) is pixel 2 * 32 + 3 = 67.
  std::uint32_t At(int x, int y) const { return pixels[y * width + x]; }
};

// Reads little-endian, so the bytes 36 04 00 00 (hex) give 0x436 = 1078. The top byte is widened
// to unsigned first, as shifting a promoted int of 128 or more by 24 would overflow.
std::uint32_t Get32(const unsigned char* b) {
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

::testing::AssertionResult Decode(int n, Decoded& out) {
  const AssetFile f = PictureFile(n);
  if (!f.data) return ::testing::AssertionFailure() << "no file for picture " << n;
  const unsigned char* b = f.data;
  // 56 is the 54 header bytes plus the two closing zeros. This has to come before the header reads
  // below, which go as far as byte 33.
  if (f.size < 56 || b[0] != 'B' || b[1] != 'M')
    return ::testing::AssertionFailure() << "not a BMP";
  if (Get32(b + 2) != f.size) return ::testing::AssertionFailure() << "size field " << Get32(b + 2);
  if (Get32(b + 10) != 54 || Get32(b + 14) != 40 || (b[26] | b[27] << 8) != 1 ||
      (b[28] | b[29] << 8) != 24 || Get32(b + 30) != 0)
    return ::testing::AssertionFailure() << "header fields";
  out.width = static_cast<int>(Get32(b + 18));
  out.height = static_cast<int>(Get32(b + 22));
  // BMP rows are padded to a multiple of four bytes: a width of 6 needs 18 bytes and takes (18 +
  // 3) / 4 * 4 = 20. A 6 by 6 picture must therefore be exactly 54 + 20 * 6 + 2 = 176 bytes long.
  const std::size_t row = (static_cast<std::size_t>(out.width) * 3 + 3) / 4 * 4;
  if (out.width <= 0 || out.height <= 0 || 54 + row * out.height + 2 != f.size)
    return ::testing::AssertionFailure() << "rows do not fill the file";
  if (b[f.size - 1] != 0 || b[f.size - 2] != 0)
    return ::testing::AssertionFailure() << "the last two bytes are not zero";
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    // Rows are stored bottom-up, so y = 0 reads the last row in the file. Each pixel is stored
    // blue, green, red, hence the reversed indices passed to PackRgb.
    const unsigned char* r = b + 54 + (out.height - 1 - y) * row;
    for (int x = 0; x < out.width; ++x)
      out.pixels[y * out.width + x] = PackRgb(r[x * 3 + 2], r[x * 3 + 1], r[x * 3]);
  }
  return ::testing::AssertionSuccess();
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions work only in functions that
// return void. A failed decode is reported here and the caller still runs on.
Decoded Picture(int n) {
  Decoded d;
  EXPECT_TRUE(Decode(n, d)) << "picture " << n;
  return d;
}

// Red sits in the low byte and blue in the third. The colour (250, 10, 250) is sqrt(25 + 100 +
// 25), about 12, away from magenta.
double DistanceToMagenta(std::uint32_t c) {
  const double r = 255.0 - (c & 255), g = (c >> 8) & 255, b = 255.0 - ((c >> 16) & 255);
  return std::sqrt(r * r + g * g + b * b);
}

int ShapePixels(const Decoded& d) {
  int count = 0;
  for (const std::uint32_t p : d.pixels) count += p != kMagenta;
  return count;
}

TEST(Catalogue, EveryPictureHasItsSizeAndKind) {
  for (const int n : AllNumbers()) {
    SCOPED_TRACE("picture " + std::to_string(n));
    const Expected& e = *Find(n);
    Decoded d;
    ASSERT_TRUE(Decode(n, d));
    EXPECT_EQ(d.width, e.width);
    EXPECT_EQ(d.height, e.height);
    int magenta = 0, nearMagenta = 0, black = 0, other = 0;
    // Each pixel lands in exactly one bucket. Exact magenta has to be tested first, since its
    // distance of 0 would otherwise count as a near miss.
    for (const std::uint32_t p : d.pixels) {
      if (p == kMagenta) ++magenta;
      else if (DistanceToMagenta(p) <= 40) ++nearMagenta;
      else if (p == 0) ++black;
      else ++other;
    }
    switch (e.kind) {
      case Kind::Opaque:
        EXPECT_EQ(magenta, 0);
        break;
      case Kind::Keyed:
        // Exact magenta around the shape, and nothing that only nearly matches it.
        EXPECT_EQ(nearMagenta, 0);
        EXPECT_GT(magenta, 0);
        EXPECT_GT(black + other, 0);
        break;
      case Kind::Shadow:
        // Only pure black and exact magenta may occur, so a shadow has no soft edges.
        EXPECT_EQ(nearMagenta + other, 0);
        EXPECT_GT(magenta, 0);
        EXPECT_GT(black, 0);
        break;
    }
  }
}

TEST(Catalogue, NumbersWithoutAPictureAreEmpty) {
  std::vector<int> empty = {-1, 39, 48, 58, 59, 73, 74, 200};
  for (int n = 76; n <= 255; ++n) empty.push_back(n);
  for (const int n : empty) {
    EXPECT_EQ(PictureFile(n).data, nullptr) << "picture " << n;
    EXPECT_EQ(PictureFile(n).size, 0u) << "picture " << n;
  }
}

TEST(Catalogue, TanksHeadingRightMirrorThoseHeadingLeft) {
  // Only the first pair names its type; it fixes the element type for the braces that follow.
  // Column 0 of one picture must equal column 31 of the other.
  for (const auto& [right, left] : {std::pair{35, 33}, {36, 32}}) {
    const Decoded r = Picture(right), l = Picture(left);
    ASSERT_EQ(r.width, l.width);
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x)
        ASSERT_EQ(r.At(x, y), l.At(l.width - 1 - x, y)) << right << " at " << x << "," << y;
  }
}

// The two frames of each aircraft differ only in the propeller: a small part of
// the shape changes, and the rest stays put. The helicopter's frames turn its rotor.
TEST(Catalogue, AnimationFramesDifferOnlyInWhatTurns) {
  // The pairs starting at 5 to 8 form a closed loop, including the step from 8 back to 5. Those
  // only have to differ; the upper limit on change applies from 15 on.
  for (const auto& [a, b] : {std::pair{15, 16}, {18, 19}, {21, 22}, {24, 25}, {27, 28}, {5, 6},
                             {6, 7}, {7, 8}, {8, 5}}) {
    SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
    const Decoded fa = Picture(a), fb = Picture(b);
    int changed = 0;
    for (std::size_t i = 0; i < fa.pixels.size(); ++i) changed += fa.pixels[i] != fb.pixels[i];
    EXPECT_GT(changed, 0);
    if (a >= 15) {
      // With 800 shape pixels, fewer than 100 may change.
      EXPECT_LT(changed, ShapePixels(fa) / 8);
    }
  }
}

// A shadow is its aircraft's silhouette at half size: the aircraft's first frame
// shrunk two to one covers nearly the same pixels, so the heading matches too.
TEST(Catalogue, AircraftShadowsAreTheirSilhouettesAtHalfSize) {
  // Each of these shadows is followed directly by its aircraft's first frame, so 14 pairs with 15.
  for (const int type : {14, 17, 20, 23, 26}) {
    SCOPED_TRACE("type " + std::to_string(type));
    const Decoded shadow = Picture(type), plane = Picture(type + 1);
    int both = 0, either = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        int covered = 0;
        for (int j = 0; j < 2; ++j)
          for (int i = 0; i < 2; ++i) covered += plane.At(2 * x + i, 2 * y + j) != kMagenta;
        // A two-by-two block of the aircraft counts as covered when at least half of it, two
        // pixels, belongs to the shape.
        const bool p = covered >= 2, s = shadow.At(x, y) == 0;
        both += p && s;
        either += p || s;
      }
    }
    ASSERT_GT(either, 0);
    // The overlap must exceed 70 percent of the union, in whole numbers: with 300 pixels in
    // either, 211 in both pass and 210 fail.
    EXPECT_GT(both * 10, either * 7);
  }
}

// A shadow drawn keyed with hardware shadows off shows solid black, and a body is
// also its shape in the pixel-exact collision tests: neither may have a see-through
// pixel inside it that the art does not mean to show ground (every other magenta
// pixel reaches the picture's edge through magenta pixels across their sides), and
// each is as many pieces as it is drawn in.
TEST(Catalogue, ShadowsAndBodiesAreSolidShapes) {
  struct Case {
    int picture;
    int enclosed;  // see-through pixels fenced in on purpose
    int parts;     // pieces of the shape, touching across corners
  };
  const Case cases[] = {
      // The shadows of the helicopter and of the five aircraft types.
      {9, 0, 1}, {10, 0, 1}, {11, 0, 1}, {12, 0, 1},
      {14, 0, 1}, {17, 0, 1}, {20, 0, 1}, {23, 0, 1}, {26, 0, 1},
      // The aircraft; the twin shows the ground between its body and each engine,
      // in front of the wing, through the turning propeller.
      {15, 0, 1}, {16, 0, 1}, {18, 0, 1}, {19, 0, 1}, {21, 94, 1}, {22, 93, 1},
      {24, 0, 1}, {25, 0, 1}, {27, 0, 1}, {28, 0, 1},
      // The ships, with sea between the streaks of their wakes, and the tanks.
      {29, 3, 1}, {30, 3, 1}, {31, 3, 1},
      {32, 0, 1}, {33, 0, 1}, {34, 0, 1}, {35, 0, 1}, {36, 0, 1},
      // The fortress intact, damaged and in pieces; the warship with the bow wave
      // and the wisps of smoke it trails.
      {55, 0, 1}, {56, 0, 1}, {57, 0, 3}, {70, 5, 3}, {71, 6, 3}, {72, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("picture " + std::to_string(c.picture));
    const Decoded d = Picture(c.picture);
    ASSERT_GT(d.width, 0);
    auto spread = [&](bool shape, int x0, int y0, std::vector<bool>& reached) {
      std::vector<std::pair<int, int>> todo = {{x0, y0}};
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= d.width || y >= d.height) continue;
        if (reached[y * d.width + x] || (d.At(x, y) != kMagenta) != shape) continue;
        reached[y * d.width + x] = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && (shape || !dx || !dy)) todo.push_back({x + dx, y + dy});
      }
    };
    std::vector<bool> outside(d.pixels.size(), false);
    for (int x = 0; x < d.width; ++x) {
      spread(false, x, 0, outside);
      spread(false, x, d.height - 1, outside);
    }
    for (int y = 0; y < d.height; ++y) {
      spread(false, 0, y, outside);
      spread(false, d.width - 1, y, outside);
    }
    int holes = 0, parts = 0;
    std::vector<bool> shape(d.pixels.size(), false);
    for (int y = 0; y < d.height; ++y) {
      for (int x = 0; x < d.width; ++x) {
        holes += d.At(x, y) == kMagenta && !outside[y * d.width + x];
        if (d.At(x, y) != kMagenta && !shape[y * d.width + x]) {
          ++parts;
          spread(true, x, y, shape);
        }
      }
    }
    EXPECT_EQ(holes, c.enclosed);
    EXPECT_EQ(parts, c.parts);
  }
}

// Shown from 47 down: a small flash grows to the largest fireball at 44, which
// then breaks up into a few embers at 40.
TEST(Catalogue, ExplosionGrowsToItsLargestAt44ThenDies) {
  // Indexed by picture number, so entries below 40 stay unused.
  int size[48] = {};
  for (int n = 40; n <= 47; ++n) size[n] = ShapePixels(Picture(n));
  EXPECT_LT(size[47], size[46]);
  EXPECT_LT(size[46], size[45]);
  EXPECT_LT(size[45], size[44]);
  for (int n = 40; n <= 43; ++n) EXPECT_GE(size[44], size[n]) << n;
  EXPECT_LT(size[40], size[44] / 2);
  EXPECT_LT(size[47], 64 * 64 / 8);
}

TEST(Catalogue, DigitsAreDistinctYellowOnBlack) {
  std::vector<Decoded> digits;
  for (int d = 0; d <= 9; ++d) {
    SCOPED_TRACE("digit " + std::to_string(d));
    digits.push_back(Picture(60 + d));
    int black = 0, yellow = 0;
    for (const std::uint32_t p : digits.back().pixels) {
      const int r = p & 255, g = (p >> 8) & 255, b = (p >> 16) & 255;
      black += p == 0;
      yellow += r > 200 && g > 140 && b < 140;
    }
    EXPECT_GT(black, 16 * 16 / 3);
    EXPECT_GT(yellow, 20);
    // Compares with the earlier digits only, which still covers every pair once.
    for (int e = 0; e < d; ++e) EXPECT_NE(digits[e].pixels, digits[d].pixels) << "same as " << e;
  }
}

// The null test comes first, so a number without a picture is simply not a shadow.
bool IsShadow(int n) { return Find(n) && Find(n)->kind == Kind::Shadow; }

// Being opaque does not imply a black key: 52 and 60 to 69 are opaque too, yet are expected to
// carry the magenta one.
bool LoadedWhileKeyIsBlack(int n) { return n == 51 || (n >= 0 && n <= 4); }

struct LoadCase {
  int useAudio;
  int useHardwareShadows;
};

class LoadAssetsTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadAssetsTest, LeavesEveryPictureWithItsKeyAndMode) {
  HarnessOptions options;
  options.useAudio = GetParam().useAudio;
  options.useHardwareShadows = GetParam().useHardwareShadows;
  GameHarness harness(options);
  ASSERT_FALSE(harness.Ended());

  for (const int n : AllNumbers()) {
    SCOPED_TRACE("picture " + std::to_string(n));
    const core::Picture* p = core::FindPicture(n);
    if (!p) {
      ADD_FAILURE() << "not loaded";
      continue;
    }
    EXPECT_EQ(p->width, Find(n)->width);
    EXPECT_EQ(p->height, Find(n)->height);
    EXPECT_EQ(p->key, LoadedWhileKeyIsBlack(n) ? 0u : kMagenta);
    EXPECT_EQ(p->mode, IsShadow(n) ? 4 : 0);
    EXPECT_EQ(p->sprite3d, IsShadow(n) && GetParam().useHardwareShadows);
    std::vector<std::uint32_t> loaded;
    for (const std::uint32_t pixel : p->pixels) loaded.push_back(core::PackedColour(pixel));
    EXPECT_EQ(loaded, Picture(n).pixels);
  }
  for (const int n : {39, 48, 58, 59, 73, 74}) EXPECT_EQ(core::FindPicture(n), nullptr) << n;

  std::vector<std::string> expected;
  if (GetParam().useAudio) {
    for (int n = 0; n <= 9; ++n) expected.push_back("LoadSound " + std::to_string(n));
    expected.push_back("OpenMusicFile 1 audio/st01.mp3");
    expected.push_back("OpenMusicFile 3 audio/st02.mp3");
  }
  const std::vector<std::string>& log = headless::AudioLog();
  ASSERT_GE(log.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + expected.size()), expected);
  if (!GetParam().useAudio) {
    EXPECT_TRUE(log.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Options, LoadAssetsTest,
                         ::testing::Values(LoadCase{1, 1}, LoadCase{1, 0}, LoadCase{0, 1},
                                           LoadCase{0, 0}),
                         [](const auto& testInfo) {
                           return std::string(testInfo.param.useAudio ? "Audio" : "Silent") +
                                  (testInfo.param.useHardwareShadows ? "Shadows3D" : "FlatShadows");
                         });

}  // namespace
