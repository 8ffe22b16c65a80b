// Pictures: loading the BMP variant, the colour key, the selected part, opaque,
// keyed and blended drawing with clipping, the screen capture and the BMP file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "tests/bmp_fixture.h"
#include "tests/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using core::kScreenHeight;
using core::kScreenWidth;

constexpr std::uint32_t kBackground = PackRgb(1, 2, 3);

// One pixel of the back buffer, read and written as PackRgb colours.
class ScreenPixel {
 public:
  explicit ScreenPixel(std::uint32_t* at) : at_(at) {}
  operator std::uint32_t() const { return core::PackedColour(*at_); }
  ScreenPixel& operator=(std::uint32_t rgb) {
    *at_ = core::ScreenColour(rgb);
    return *this;
  }

 private:
  std::uint32_t* at_;
};
ScreenPixel Screen(int x, int y) { return ScreenPixel(core::BackBuffer() + y * kScreenWidth + x); }

// A colour that tells every pixel of a small picture apart and is never black.
std::uint32_t Distinct(int x, int y) { return PackRgb(10 + x, 20 + y, 200); }

std::uint32_t Field32(const std::string& b, int at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    core::ShutdownCore();
    FillBackBuffer(kBackground);
  }
  void TearDown() override {
    core::ShutdownCore();
  }
  TempFolder temp_;
  const fs::path& folder_ = temp_.Path();
};

// Checks the whole back buffer against a picture drawn at (x, y) by a per-pixel
// model; key pixels keep the background when keyed.
void ExpectDrawnAt(const std::vector<std::uint32_t>& pixels, int w, int h, int x, int y,
                   std::uint32_t key, bool keyed) {
  int wrong = 0;
  for (int sy = 0; sy < kScreenHeight; ++sy) {
    for (int sx = 0; sx < kScreenWidth; ++sx) {
      std::uint32_t expected = kBackground;
      const long long px = static_cast<long long>(sx) - x, py = static_cast<long long>(sy) - y;
      if (px >= 0 && px < w && py >= 0 && py < h) {
        const std::uint32_t p = pixels[static_cast<std::size_t>(py * w + px)];
        if (!keyed || p != key) expected = p;
      }
      if (Screen(sx, sy) != expected) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << (keyed ? "keyed" : "opaque") << " at (" << x << ", " << y << ")";
}

}  // namespace

TEST_F(Pictures, LoadsTheBuiltInVariant) {
  // width 5: 15 bytes of pixels and one fill byte per row, the fill not zero
  const auto bmp = MakeBmp(5, 3, Distinct);
  ASSERT_EQ(LoadSpriteFromMemory(7, bmp.data(), bmp.size(), 4), 1);
  const core::Picture* const p = core::FindPicture(7);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->width, 5);
  EXPECT_EQ(p->height, 3);
  EXPECT_EQ(p->mode, 4);
  EXPECT_EQ(p->key, 0u);  // black until the default key is changed
  EXPECT_EQ(p->srcX + p->srcY, 0);
  EXPECT_EQ(p->srcW, 5);
  EXPECT_EQ(p->srcH, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(p->Rgb(x, y), Distinct(x, y));

  // the file-size field is not relied on, whatever it says
  for (const std::uint32_t sizeField : {0u, 54u, 0xFFFFFFFFu}) {
    auto altered = bmp;
    for (int i = 0; i < 4; ++i) altered[2 + i] = static_cast<unsigned char>(sizeField >> (8 * i));
    EXPECT_EQ(LoadSpriteFromMemory(8, altered.data(), altered.size(), 0), 1) << sizeField;
  }
  // exactly the rows, without the two trailing bytes, is enough
  EXPECT_EQ(LoadSpriteFromMemory(9, bmp.data(), bmp.size() - 2, 0), 1);
}

TEST_F(Pictures, RefusesMalformedFilesAndLeavesTheNumberEmpty) {
  const auto good = MakeBmp(5, 3, Distinct);
  auto set32 = [](std::vector<unsigned char>& b, int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  struct Corruption {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> apply;
  };
  const std::vector<Corruption> corruptions = {
      {"headers cut short", [](auto& b) { b.resize(53); }},
      {"last row cut short", [](auto& b) { b.resize(b.size() - 3); }},
      {"nothing at all", [](auto& b) { b.clear(); }},
      {"signature", [](auto& b) { b[1] = 'A'; }},
      {"info header of 12", [&](auto& b) { set32(b, 14, 12); }},
      {"info header of 124", [&](auto& b) { set32(b, 14, 124); }},
      {"two planes", [](auto& b) { b[26] = 2; }},
      {"32 bits per pixel", [](auto& b) { b[28] = 32; }},
      {"8 bits per pixel", [](auto& b) { b[28] = 8; }},
      {"compressed", [&](auto& b) { set32(b, 30, 1); }},
      {"width 0", [&](auto& b) { set32(b, 18, 0); }},
      {"negative width", [&](auto& b) { set32(b, 18, static_cast<std::uint32_t>(-5)); }},
      {"height 0", [&](auto& b) { set32(b, 22, 0); }},
      {"negative height", [&](auto& b) { set32(b, 22, static_cast<std::uint32_t>(-3)); }},
      {"height larger than the rows", [&](auto& b) { set32(b, 22, 4); }},
      {"width larger than the rows", [&](auto& b) { set32(b, 18, 6); }},
      {"huge sides", [&](auto& b) { set32(b, 18, 0x7FFFFFFF), set32(b, 22, 0x7FFFFFFF); }},
      {"sides whose product wraps", [&](auto& b) { set32(b, 18, 65536), set32(b, 22, 65536); }},
      {"offset past the end", [&](auto& b) { set32(b, 10, 0xFFFFFFF0u); }},
      {"offset inside the headers", [&](auto& b) { set32(b, 10, 20); }},
      {"offset pushing rows out", [&](auto& b) { set32(b, 10, 58); }},
  };
  for (const Corruption& c : corruptions) {
    ASSERT_EQ(LoadSpriteFromMemory(3, good.data(), good.size(), 0), 1);
    auto bad = good;
    c.apply(bad);
    EXPECT_EQ(LoadSpriteFromMemory(3, bad.data(), bad.size(), 0), 0) << c.what;
    EXPECT_EQ(core::FindPicture(3), nullptr) << c.what;
  }
  EXPECT_EQ(LoadSpriteFromMemory(3, nullptr, 100, 0), 0);
  EXPECT_EQ(LoadSpriteFromMemory(256, good.data(), good.size(), 0), 0);
  EXPECT_EQ(LoadSpriteFromMemory(-1, good.data(), good.size(), 0), 0);
}

TEST_F(Pictures, DefaultKeyAppliesToLaterLoadsOnly) {
  ASSERT_EQ(LoadSolidPicture(1, 2, 2, kMagenta), 1);
  SetSpriteColorKey(-1, kMagenta | 0xFF000000u);  // the top byte is ignored
  ASSERT_EQ(LoadSolidPicture(2, 2, 2, kMagenta), 1);
  EXPECT_EQ(core::FindPicture(1)->key, 0u);
  EXPECT_EQ(core::FindPicture(2)->key, kMagenta);
  core::ShutdownCore();
  ASSERT_EQ(LoadSolidPicture(2, 2, 2, kMagenta), 1);
  EXPECT_EQ(core::FindPicture(2)->key, 0u);
}

TEST_F(Pictures, SourceRectIsCutToThePicture) {
  ASSERT_EQ(LoadSolidPicture(4, 100, 50, kMagenta), 1);
  struct Cut {
    int x, y, w, h, ex, ey, ew, eh;
  };
  for (const Cut& c : {Cut{10, 5, 20, 10, 10, 5, 20, 10}, {-5, -7, 20, 10, 0, 0, 20, 10},
                       {90, 45, 20, 10, 90, 45, 10, 5}, {150, 60, 10, 10, 100, 50, 0, 0},
                       {0, 0, -1, -1, 0, 0, 0, 0}, {0, 0, 1000, 1000, 0, 0, 100, 50},
                       {INT_MAX, INT_MIN, INT_MAX, INT_MAX, 100, 0, 0, 50}}) {
    SetSpriteSourceRect(4, c.x, c.y, c.w, c.h);
    const core::Picture* const p = core::FindPicture(4);
    EXPECT_EQ((std::vector<int>{p->srcX, p->srcY, p->srcW, p->srcH}),
              (std::vector<int>{c.ex, c.ey, c.ew, c.eh}))
        << c.x << "," << c.y << "," << c.w << "," << c.h;
  }
  SetSpriteSourceRect(5, 0, 0, 1, 1);  // an empty number: nothing happens
  EXPECT_EQ(core::FindPicture(5), nullptr);
}

TEST_F(Pictures, DrawsOnlyTheSelectedTile) {
  // a strip of 63 tiles of 32x32, tile t a solid colour of its own
  const auto strip = MakeBmp(2016, 32, [](int x, int) { return PackRgb(x / 32 + 1, 0, 50); });
  ASSERT_EQ(LoadSpriteFromMemory(0, strip.data(), strip.size(), 0), 1);
  for (const int t : {1, 2, 63}) {
    FillBackBuffer(kBackground);
    SetSpriteSourceRect(0, (t - 1) * 32, 0, 32, 32);
    DrawSpriteOpaque(0, 100, 100);
    EXPECT_EQ(Screen(100, 100), PackRgb(t, 0, 50));
    EXPECT_EQ(Screen(131, 131), PackRgb(t, 0, 50));
    EXPECT_EQ(Screen(132, 100), kBackground);
    EXPECT_EQ(Screen(100, 132), kBackground);
    EXPECT_EQ(Screen(99, 99), kBackground);
  }
}

TEST_F(Pictures, ClipsAtEveryEdgeOpaqueAndKeyed) {
  constexpr int w = 7, h = 5;
  // a picture with key pixels in a checker: keyed draws must keep the background there
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back((x + y) % 3 == 0 ? kMagenta : Distinct(x, y));
  pixels[1] = PackRgb(254, 0, 255);  // nearly magenta stays visible
  SetSpriteColorKey(-1, kMagenta);
  const auto bmp = MakeBmp(w, h, [&](int x, int y) { return pixels[y * w + x]; });
  ASSERT_EQ(LoadSpriteFromMemory(6, bmp.data(), bmp.size(), 0), 1);

  const int xs[] = {-w, -w + 1, -3, 0, 300, kScreenWidth - w, kScreenWidth - 1, kScreenWidth};
  const int ys[] = {-h, -h + 1, 0, 200, kScreenHeight - 1, kScreenHeight};
  for (const bool keyed : {false, true}) {
    for (const int x : xs) {
      for (const int y : ys) {
        FillBackBuffer(kBackground);
        (keyed ? DrawSpriteKeyed : DrawSpriteOpaque)(6, x, y);
        ExpectDrawnAt(pixels, w, h, x, y, kMagenta, keyed);
      }
    }
    // corners far outside draw nothing and must not wrap round onto the screen
    for (const auto& [x, y] : {std::pair{INT_MAX, 0}, {INT_MIN, 0}, {0, INT_MAX}, {0, INT_MIN},
                               {INT_MAX - 3, INT_MAX - 3}}) {
      FillBackBuffer(kBackground);
      (keyed ? DrawSpriteKeyed : DrawSpriteOpaque)(6, x, y);
      ExpectDrawnAt(pixels, w, h, x, y, kMagenta, keyed);
    }
  }
  FillBackBuffer(kBackground);
  DrawSpriteOpaque(99, 0, 0);  // no picture: nothing
  DrawSpriteKeyed(-4, 0, 0);
  ExpectDrawnAt({}, 0, 0, 0, 0, 0, false);
}

TEST_F(Pictures, BlackShadowLeaves155Of255OfTheBrightness) {
  SetSpriteColorKey(-1, kMagenta);
  const auto shadow = MakeBmp(32, 32, [](int x, int y) { return (x + y) % 2 ? kMagenta : 0; });
  ASSERT_EQ(LoadSpriteFromMemory(9, shadow.data(), shadow.size(), 4), 1);
  MakeSprite3D(9, 9);
  FillBackBuffer(PackRgb(255, 255, 255));
  EXPECT_NE(BeginSprite3DPass(), 0);
  DrawSprite3DBlended(9, 10, 10, 100);
  EndSprite3DPass();
  EndSprite3DPass();  // no pass open: nothing happens
  EXPECT_EQ(Screen(10, 10), PackRgb(155, 155, 155));
  EXPECT_EQ(Screen(11, 10), PackRgb(255, 255, 255));  // key pixel invisible
  EXPECT_EQ(Screen(42, 42), PackRgb(255, 255, 255));

  // a picture loaded plain gets no 3D sprite, and nothing is blended for it
  ASSERT_EQ(LoadSpriteFromMemory(10, shadow.data(), shadow.size(), 0), 1);
  MakeSprite3D(10, 10);
  MakeSprite3D(11, 12);  // no picture 12
  DrawSprite3DBlended(10, 0, 0, 100);
  DrawSprite3DBlended(11, 0, 0, 100);
  EXPECT_EQ(Screen(0, 0), PackRgb(255, 255, 255));
}

TEST_F(Pictures, BlendFollowsTheFormulaForEveryChannelValue) {
  // sprite column c has red c; screen row r has red r: one draw per row covers
  // every pair of sprite and background values in the red channel (two columns more,
  // so that rows not a multiple of four pixels are blended too)
  auto colour = [](int c) { return std::vector<int>{c & 255, 255 - (c & 255), (c & 255) / 2 + 1}; };
  const auto sprite = MakeBmp(258, 1, [&](int x, int) {
    const auto v = colour(x);
    return PackRgb(v[0], v[1], v[2]);
  });
  ASSERT_EQ(LoadSpriteFromMemory(20, sprite.data(), sprite.size(), 4), 1);
  MakeSprite3D(20, 20);
  for (const int alpha : {0, 1, 100, 254, 255}) {
    for (int r = 0; r < 256; ++r)
      for (int x = 0; x < kScreenWidth; ++x) Screen(x, r) = PackRgb(r, r / 3, 255 - r);
    for (int r = 0; r < 256; ++r) DrawSprite3DBlended(20, 0, r, alpha);
    int wrong = 0;
    for (int r = 0; r < 256; ++r) {
      for (int c = 0; c < 258; ++c) {
        const auto s = colour(c);
        const int b[3] = {r, r / 3, 255 - r};
        int e[3];
        for (int k = 0; k < 3; ++k) e[k] = (alpha * s[k] + (255 - alpha) * b[k]) / 255;
        if (Screen(c, r) != PackRgb(e[0], e[1], e[2])) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "alpha " << alpha;
  }
}

TEST_F(Pictures, BlendIsClippedLikeTheOtherDraws) {
  ASSERT_EQ(LoadSolidPicture(9, 4, 4, PackRgb(255, 255, 255), 4), 1);
  MakeSprite3D(9, 9);
  FillBackBuffer(0);
  DrawSprite3DBlended(9, -2, -2, 255);
  DrawSprite3DBlended(9, kScreenWidth - 2, kScreenHeight - 2, 255);
  DrawSprite3DBlended(9, INT_MAX, INT_MIN, 255);
  int lit = 0;
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) lit += core::BackBuffer()[i] != 0;
  EXPECT_EQ(lit, 8);
  EXPECT_EQ(Screen(1, 1), PackRgb(255, 255, 255));
  EXPECT_EQ(Screen(kScreenWidth - 1, kScreenHeight - 1), PackRgb(255, 255, 255));
}

TEST_F(Pictures, CaptureCopiesARectangleInsideTheScreen) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) Screen(x, y) = PackRgb(x & 255, y & 255, x >> 8);
  SetSpriteColorKey(-1, kMagenta);
  ASSERT_EQ(CaptureScreenToSprite(200, 630, 470, 10, 10, 0), 1);
  const core::Picture* const p = core::FindPicture(200);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->width, 10);
  EXPECT_EQ(p->key, kMagenta);
  EXPECT_EQ(p->Rgb(0, 0), Screen(630, 470));
  EXPECT_EQ(p->Rgb(9, 9), Screen(639, 479));

  struct Rect {
    int x, y, w, h;
  };
  for (const Rect& r : {Rect{-1, 0, 10, 10}, {0, -1, 10, 10}, {0, 0, 641, 480}, {0, 0, 640, 481},
                        {631, 0, 10, 1}, {0, 471, 1, 10}, {0, 0, 0, 10}, {0, 0, 10, -1},
                        {INT_MAX, 0, 10, 10}, {10, 10, INT_MAX, 1}}) {
    EXPECT_EQ(CaptureScreenToSprite(200, r.x, r.y, r.w, r.h, 0), 0) << r.x << "," << r.y;
    EXPECT_EQ(core::FindPicture(200)->width, 10);  // the earlier capture stays
  }
}

TEST_F(Pictures, ScreenshotFileHoldsTheFrameBottomRowFirst) {
  FillBackBuffer(PackRgb(10, 20, 30));
  Screen(0, 0) = PackRgb(1, 2, 3);
  Screen(639, 479) = PackRgb(4, 5, 6);
  Screen(0, 479) = PackRgb(7, 8, 9);
  ASSERT_EQ(CaptureScreenToSprite(200, 0, 0, 640, 480, 0), 1);
  const fs::path file = folder_ / "screenshot.bmp";
  ASSERT_EQ(SaveSpriteAsBmp(200, file.string()), 1);
  const std::string b = ReadFileBytes(file);
  ASSERT_EQ(b.size(), 54u + 480u * 1920u);
  EXPECT_EQ(b.substr(0, 2), "BM");
  // file size, reserved, offset, header size, width, height, planes | bpp, compression,
  // image size (the pixel bytes), 2835 pixels per metre (72 dpi) both ways, colours 0, 0
  const std::uint32_t expected[] = {54 + 921600, 0, 54, 40, 640, 480, 1 | 24 << 16, 0,
                                    921600,      2835, 2835, 0, 0};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(Field32(b, 2 + 4 * i), expected[i]) << "field " << i;
  auto bgr = [&](std::size_t at) {
    return std::vector<int>{static_cast<unsigned char>(b[at]), static_cast<unsigned char>(b[at + 1]),
                            static_cast<unsigned char>(b[at + 2])};
  };
  EXPECT_EQ(bgr(54), (std::vector<int>{9, 8, 7}));                // screen (0, 479)
  EXPECT_EQ(bgr(54 + 639 * 3), (std::vector<int>{6, 5, 4}));      // screen (639, 479)
  EXPECT_EQ(bgr(54 + 479 * 1920), (std::vector<int>{3, 2, 1}));   // screen (0, 0)
  EXPECT_EQ(bgr(54 + 479 * 1920 + 3), (std::vector<int>{30, 20, 10}));
}

TEST_F(Pictures, SavedFilesLoadBackWithZeroFill) {
  // width 5 needs one fill byte per row, which is written as 0
  const auto bmp = MakeBmp(5, 3, Distinct);
  ASSERT_EQ(LoadSpriteFromMemory(30, bmp.data(), bmp.size(), 0), 1);
  fs::create_directories(folder_ / "sub");
  ASSERT_EQ(SaveSpriteAsBmp(30, (folder_ / "sub" / "small.bmp").string()), 1);
  const std::string b = ReadFileBytes(folder_ / "sub" / "small.bmp");
  ASSERT_EQ(b.size(), 54u + 3 * 16u);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(b[54 + row * 16 + 15], 0) << row;
  const std::vector<unsigned char> bytes(b.begin(), b.end());
  ASSERT_EQ(LoadSpriteFromMemory(31, bytes.data(), bytes.size(), 0), 1);
  EXPECT_EQ(core::FindPicture(31)->pixels, core::FindPicture(30)->pixels);
}

TEST_F(Pictures, FailedSaveLeavesTheEarlierFileAlone) {
  const fs::path target = folder_ / "screenshot.bmp";
  { std::ofstream(target, std::ios::binary) << "earlier"; }
  ASSERT_EQ(LoadSolidPicture(40, 100, 100, PackRgb(9, 9, 9)), 1);

  EXPECT_EQ(SaveSpriteAsBmp(41, target.string()), 0);  // no picture
  EXPECT_EQ(SaveSpriteAsBmp(40, (folder_ / "missing" / "a.bmp").string()), 0);
  EXPECT_EQ(SaveSpriteAsBmp(40, (target / "a.bmp").string()), 0);  // a file, not a folder
  EXPECT_EQ(SaveSpriteAsBmp(40, ""), 0);
  EXPECT_EQ(SaveSpriteAsBmp(40, folder_.string()), 0);  // a folder in the way

  // a write that fails halfway: the file-size limit stops it after 4 KiB
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int result = SaveSpriteAsBmp(40, target.string());
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(result, 0);

  EXPECT_EQ(ReadFileBytes(target), "earlier");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++files;
  EXPECT_EQ(files, 1) << "a temporary file was left behind";

  // and a good save replaces it
  ASSERT_EQ(SaveSpriteAsBmp(40, target.string()), 1);
  EXPECT_EQ(ReadFileBytes(target).size(), 54u + 100u * 300u);
}
