// Text on the back buffer: white glyphs on an opaque black box that fills the
// text's cells, placed by its top-left corner and cut at the screen's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/core.h"
#include "platform/platform.h"

namespace {

// Draws text through the platform's drawing calls and judges the result only from the pixels of
// the core back buffer. A check paints the screen with kBackground, draws the text, and lets
// ChangedBox find the area that no longer has that colour. The background is not a grey, so a gap
// or a tint inside the text's box stands out. Cut drawings are compared with a Reference taken
// from the same text fully on screen, so no glyph shape is written into the tests.
constexpr std::uint32_t kBackground = PackRgb(10, 200, 30);
const std::string kText = "Talvenor - arrows steer, Space fires";

std::uint32_t* Screen() { return core::BackBuffer(); }
std::uint32_t At(int x, int y) { return Screen()[y * core::kScreenWidth + x]; }

void Clear() { std::fill_n(Screen(), core::kScreenWidth * core::kScreenHeight, kBackground); }

// Any shade from black to white passes, so smoothed glyph edges are allowed, but the top byte must
// be 0. kBackground fails because 10, 200 and 30 differ.
bool IsGrey(std::uint32_t c) {
  const std::uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return r == g && g == b && (c >> 24) == 0;
}

// The smallest rectangle holding every changed pixel: x0, y0, x1, y1 (exclusive).
struct Box {
  int x0, y0, x1, y1;
  bool operator==(const Box&) const = default;
};

Box ChangedBox() {
  // The box starts inside out, so the first changed pixel sets all four edges. An untouched screen
  // returns these starting values, which the tests below use to mean that nothing was drawn.
  Box box{core::kScreenWidth, core::kScreenHeight, 0, 0};
  for (int y = 0; y < core::kScreenHeight; ++y) {
    for (int x = 0; x < core::kScreenWidth; ++x) {
      if (At(x, y) == kBackground) continue;
      box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
    }
  }
  return box;
}

int DrawOnce(int x, int y, const std::string& text) {
  EXPECT_EQ(BeginDrawingOn(BackBufferDrawingTarget()), 1);
  const int behind = DrawTextAt(x, y, text);
  FinishDrawing();
  return behind;
}

// The text drawn at (20, 100), fully on screen: its cells and pixels.
struct Reference {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t Pixel(int dx, int dy) const { return pixels[dy * width + dx]; }
};

Reference DrawReference(const std::string& text) {
  Clear();
  Reference ref;
  // The width comes from the x that DrawTextAt returns and the height from the changed pixels; the
  // pixels are then stored row by row, as Pixel reads them.
  ref.width = DrawOnce(20, 100, text) - 20;
  const Box box = ChangedBox();
  ref.height = box.y1 - 100;
  for (int dy = 0; dy < ref.height; ++dy) {
    for (int dx = 0; dx < ref.width; ++dx) ref.pixels.push_back(At(20 + dx, 100 + dy));
  }
  return ref;
}

}  // namespace

TEST(TextDrawing, DrawsWhiteOnAnOpaqueBlackBoxFromTheTopLeftCorner) {
  EXPECT_NE(BackBufferDrawingTarget(), 0);
  EXPECT_EQ(BeginDrawingOn(0), 0);
  Clear();
  const int behind = DrawOnce(32, 416, kText);
  ASSERT_GT(behind, 32 + 100);
  const Box box = ChangedBox();
  // The box starts exactly at (32, 416), ends at the returned x and is one line high.
  EXPECT_EQ(box.x0, 32);
  EXPECT_EQ(box.y0, 416);
  EXPECT_EQ(box.x1, behind);
  EXPECT_GE(box.y1 - box.y0, 10);
  EXPECT_LE(box.y1 - box.y0, 30);
  int white = 0, black = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      ASSERT_TRUE(IsGrey(At(x, y))) << "at " << x << "," << y << " the box has a hole or a tint";
      white += At(x, y) == PackRgb(255, 255, 255);
      black += At(x, y) == 0;
    }
  }
  // Enough white shows that glyphs were drawn, and more black than white that they stand on a
  // filled box.
  EXPECT_GT(white, 50);
  EXPECT_GT(black, white);
}

TEST(TextDrawing, CutsAtTheScreenEdgesAndKeepsThePixelsOfTheUncutText) {
  const Reference ref = DrawReference(kText);
  ASSERT_GT(ref.width, 0);
  const struct {
    int x, y;
  } places[] = {{-37, 50}, {600, 50}, {100, -7}, {100, 470}, {-5, -5}, {630, 475}, {0, 0}};
  for (const auto& place : places) {
    SCOPED_TRACE(testing::Message() << place.x << "," << place.y);
    Clear();
    // The returned x ignores the cut: at -37 it is the full width less 37, and at 600 it may lie
    // beyond the screen.
    EXPECT_EQ(DrawOnce(place.x, place.y, kText), place.x + ref.width);
    const Box expected{std::max(place.x, 0), std::max(place.y, 0),
                       std::min(place.x + ref.width, core::kScreenWidth),
                       std::min(place.y + ref.height, core::kScreenHeight)};
    ASSERT_EQ(ChangedBox(), expected);
    for (int y = expected.y0; y < expected.y1; ++y) {
      for (int x = expected.x0; x < expected.x1; ++x) {
        // A cut must not shift the glyphs: for text at (-37, 50), screen pixel (0, 50) has to
        // equal reference pixel (37, 0).
        ASSERT_EQ(At(x, y), ref.Pixel(x - place.x, y - place.y)) << "at " << x << "," << y;
      }
    }
  }
  // Wholly off screen, or nothing to draw: the picture stays as it was.
  const struct {
    int x, y;
    std::string text;
  } nothing[] = {{-100000, 10, kText}, {10, 480, kText}, {640, 10, kText}, {10, -200, kText}, {10, 10, ""}};
  for (const auto& n : nothing) {
    Clear();
    DrawOnce(n.x, n.y, n.text);
    EXPECT_EQ(ChangedBox(), (Box{core::kScreenWidth, core::kScreenHeight, 0, 0}));
  }
}

TEST(TextDrawing, AnyBytesMakeOneLineAndNothingIsDrawnOutsideADrawing) {
  const Reference plain = DrawReference("ab");
  // The length 3 keeps the zero byte and the b after it; without it the string would end at the a.
  const std::string odd[] = {"a\nb", "a\r\nb", std::string("a\0b", 3), "caf\xE9 \x80 \xFF"};
  for (const std::string& text : odd) {
    const Reference ref = DrawReference(text);
    EXPECT_EQ(ref.height, plain.height);
    EXPECT_GT(ref.width, 0);
  }
  Clear();
  // With no BeginDrawingOn before it, the call returns the x it was given.
  EXPECT_EQ(DrawTextAt(10, 10, kText), 10);
  EXPECT_EQ(ChangedBox(), (Box{core::kScreenWidth, core::kScreenHeight, 0, 0}));
}
