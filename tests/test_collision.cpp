// Pixel-exact collisions: rectangles first, then the opaque pixels of both pictures.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "platform/core/core.h"
#include "tests/bmp_fixture.h"

namespace {

// Differs from the kMagenta key that SetUp sets, so LoadMask can build any mask from just these
// two colours.
constexpr std::uint32_t kOpaque = PackRgb(40, 160, 40);

// Each test starts and ends with the core shut down, so pictures loaded by one test can't take
// part in the next.
class Collisions : public ::testing::Test {
 protected:
  void SetUp() override {
    core::ShutdownCore();
    // Has to come before any load: a picture keeps the key that was set when it was loaded, and
    // setting another key later leaves it as it was.
    SetSpriteColorKey(-1, kMagenta);
  }
  void TearDown() override { core::ShutdownCore(); }
};

// Asks the predicate about each pixel and paints it kOpaque where it answers true and in the key
// colour elsewhere. Returns the loader's result, which the tests expect to be 1.
int LoadMask(int n, int w, int h, const std::function<bool(int, int)>& opaque) {
  const auto bmp = MakeBmp(w, h, [&](int x, int y) { return opaque(x, y) ? kOpaque : kMagenta; });
  return LoadSpriteFromMemory(n, bmp.data(), bmp.size(), 0);
}

// Both argument orders must give the same answer; returns it.
int Overlap(int a, int ax, int ay, int b, int bx, int by) {
  const int forward = SpritesOverlapPixelwise(a, ax, ay, b, bx, by);
  EXPECT_EQ(forward, SpritesOverlapPixelwise(b, bx, by, a, ax, ay)) << "order matters";
  return forward;
}

// The answer worked out pixel by pixel from the pictures themselves.
int Reference(int a, long long ax, long long ay, int b, long long bx, long long by) {
  // Neither pointer is checked, so both numbers must belong to loaded pictures.
  const core::Picture* const A = core::FindPicture(a);
  const core::Picture* const B = core::FindPicture(b);
  // Walks only the rows both drawn parts share, with the end excluded: heights 10 and 6 at y 0 and
  // 9 leave row 9 alone. The long long positions keep the sums from overflowing far from the
  // origin.
  for (long long y = std::max(ay, by); y < std::min(ay + A->srcH, by + B->srcH); ++y) {
    for (long long x = std::max(ax, bx); x < std::min(ax + A->srcW, bx + B->srcW); ++x) {
      // A screen position becomes an offset into the selected part, then into the whole picture.
      // Rows are therefore stepped by width, not by srcW.
      const std::uint32_t pa = A->pixels[(A->srcY + y - ay) * A->width + A->srcX + x - ax];
      const std::uint32_t pb = B->pixels[(B->srcY + y - by) * B->width + B->srcX + x - bx];
      if (pa != A->key && pb != B->key) return 1;
    }
  }
  return 0;
}

}  // namespace

TEST_F(Collisions, SolidBlocksMeetOnlyWhenTheyShareAPixel) {
  ASSERT_EQ(LoadSolidPicture(1, 10, 10, kOpaque), 1);
  ASSERT_EQ(LoadSolidPicture(2, 6, 6, kOpaque), 1);
  struct Case {
    int dx, dy, hit;
  };
  // Picture 1 covers 0..9 on each axis. At dx 9 the pictures share column 9, at 10 they only
  // touch; at -5 the 6-pixel picture still reaches column 0, at -6 it ends at column -1.
  const Case cases[] = {{10, 0, 0}, {9, 0, 1},   {0, 10, 0},  {0, 9, 1},  {-6, 0, 0},
                        {-5, 0, 1}, {0, -6, 0},  {-5, -5, 1}, {10, 10, 0}, {9, 9, 1},
                        {2, 2, 1},  {-6, -6, 0}, {100, 0, 0}};
  // the same layouts on the screen, beyond its edges and far away from it
  const std::pair<int, int> origins[] = {{0, 0},     {100, 50},   {-100, -50},
                                         {-3, -3},   {636, 476},  {700, 600},
                                         {-2000000000, 2000000000}, {INT_MAX - 200, INT_MIN + 20}};
  // The extreme origins leave room for every offset, so ox + dx and oy + dy stay within int.
  for (const auto& [ox, oy] : origins) {
    for (const Case& c : cases) {
      EXPECT_EQ(Overlap(1, ox, oy, 2, ox + c.dx, oy + c.dy), c.hit)
          << "at (" << ox << ", " << oy << ") offset (" << c.dx << ", " << c.dy << ")";
    }
  }
}

TEST_F(Collisions, TransparentPixelsNeverCollide) {
  // a ring: opaque border, see-through middle
  ASSERT_EQ(LoadMask(1, 20, 20, [](int x, int y) { return x < 2 || y < 2 || x > 17 || y > 17; }), 1);
  ASSERT_EQ(LoadSolidPicture(2, 4, 4, kOpaque), 1);
  ASSERT_EQ(LoadMask(3, 4, 4, [](int, int) { return false; }), 1);
  // Covers 8..11, well inside the see-through middle, which spans 2..17.
  EXPECT_EQ(Overlap(1, 0, 0, 2, 8, 8), 0);
  // The tightest fit in the corner of the middle; one pixel further left, as in the next check,
  // meets the border.
  EXPECT_EQ(Overlap(1, 0, 0, 2, 2, 2), 0);
  EXPECT_EQ(Overlap(1, 0, 0, 2, 1, 8), 1);
  EXPECT_EQ(Overlap(1, 0, 0, 3, 0, 0), 0);  // wholly transparent picture
  EXPECT_EQ(Overlap(1, 0, 0, 9, 0, 0), 0);  // no picture
  EXPECT_EQ(Overlap(-1, 0, 0, 2, 0, 0), 0);

  // each picture is judged by its own key: black is the key of a picture loaded first
  SetSpriteColorKey(-1, 0);
  ASSERT_EQ(LoadSolidPicture(4, 4, 4, 0), 1);
  EXPECT_EQ(Overlap(4, 0, 0, 2, 0, 0), 0);
  SetSpriteColorKey(-1, kMagenta);
  // The same black pixels as picture 4, but loaded under the magenta key, so now they are opaque.
  ASSERT_EQ(LoadSolidPicture(5, 4, 4, 0), 1);
  EXPECT_EQ(Overlap(5, 0, 0, 2, 0, 0), 1);
}

TEST_F(Collisions, OnlyTheSelectedPartTakesPart) {
  ASSERT_EQ(LoadMask(1, 64, 8, [](int x, int) { return x < 32; }), 1);
  ASSERT_EQ(LoadSolidPicture(2, 8, 8, kOpaque), 1);
  EXPECT_EQ(Overlap(1, 0, 0, 2, 0, 0), 1);
  SetSpriteSourceRect(1, 32, 0, 32, 8);  // the see-through half, drawn at x 0..31
  EXPECT_EQ(Overlap(1, 0, 0, 2, 0, 0), 0);
  EXPECT_EQ(Overlap(1, 0, 0, 2, 32, 0), 0);  // past the selected part's right edge
  // Source columns 24..55 are drawn at x 0..31, so the opaque columns 24..31 land on 0..7. Picture
  // 2 hits them at x 0 and misses at x 8.
  SetSpriteSourceRect(1, 24, 0, 32, 8);
  EXPECT_EQ(Overlap(1, 0, 0, 2, 0, 0), 1);
  EXPECT_EQ(Overlap(1, 0, 0, 2, 8, 0), 0);
}

TEST_F(Collisions, AgreesWithAPixelByPixelReferenceOnRandomMasks) {
  // The fixed seed repeats the same masks and positions on every run, so a reported round can be
  // reproduced.
  std::mt19937 random(2024);
  const int widths[] = {1, 5, 6, 31, 60, 63, 64, 65, 100, 127, 128, 129, 200};
  int hits = 0, misses = 0;
  for (int round = 0; round < 400; ++round) {
    const int wa = widths[random() % std::size(widths)], wb = widths[random() % std::size(widths)];
    const int ha = 1 + static_cast<int>(random() % 40), hb = 1 + static_cast<int>(random() % 40);
    // sparse masks, so that overlapping rectangles often miss
    const auto density = 1 + random() % 60;
    std::vector<bool> bitsA(wa * ha), bitsB(wb * hb);
    // A vector<bool> hands out proxy objects instead of bool references, hence auto&&.
    for (auto&& bit : bitsA) bit = random() % 1000 < density;
    for (auto&& bit : bitsB) bit = random() % 1000 < density;
    ASSERT_EQ(LoadMask(1, wa, ha, [&](int x, int y) { return bitsA[y * wa + x]; }), 1);
    ASSERT_EQ(LoadMask(2, wb, hb, [&](int x, int y) { return bitsB[y * wb + x]; }), 1);
    if (round % 4 == 0) {
      // The requested size may be 0 or run past the picture's edge. Reference reads the part back
      // from the Picture, so both answers rest on the same stored rectangle.
      SetSpriteSourceRect(1, static_cast<int>(random() % wa), static_cast<int>(random() % ha),
                          static_cast<int>(random() % (wa + 1)), static_cast<int>(random() % (ha + 1)));
    }
    for (int probe = 0; probe < 20; ++probe) {
      const int ax = -300 + static_cast<int>(random() % 1300), ay = -300 + static_cast<int>(random() % 1100);
      // Runs from ax - wb, where B just touches A's left edge, to ax + wa, where it just touches
      // the right. With widths 5 and 6 that is ax - 6 to ax + 5.
      const int bx = ax - wb + static_cast<int>(random() % (wa + wb + 1));
      const int by = ay - hb + static_cast<int>(random() % (ha + hb + 1));
      const int expected = Reference(1, ax, ay, 2, bx, by);
      ASSERT_EQ(Overlap(1, ax, ay, 2, bx, by), expected)
          << "widths " << wa << "/" << wb << " at (" << ax << "," << ay << ") and (" << bx << ","
          << by << ") round " << round;
      (expected ? hits : misses) += 1;
    }
  }
  // the table must exercise both answers to mean anything
  EXPECT_GT(hits, 500);
  EXPECT_GT(misses, 500);
}
