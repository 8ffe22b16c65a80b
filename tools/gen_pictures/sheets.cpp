// Review sheets read back from the written files: the contact sheet of every
// picture at twice its size, then the shots, the bullet and the helicopter over
// each tile of the strip, and a mock frame that puts the pieces together.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

namespace {

// The number is padded to two digits, so 7 gives "/picture_07.bmp". A failed read is left to the
// caller: the contact sheet skips that number, and the mock frame tests the picture's width later.
bool Load(const std::string& dir, int n, Image& img) {
  char name[32];
  std::snprintf(name, sizeof name, "/picture_%02d.bmp", n);
  return ReadBmp(dir + name, img);
}

// Matches cairo's RGB24 pixel, a native 32-bit word with red in bits 16 to 23; cairo ignores the
// top byte.
std::uint32_t Argb(Rgb c) { return 0xFF000000u | c.r << 16 | c.g << 8 | c.b; }

// A picture at twice its size, magenta shown as a grey checkerboard.
cairo_surface_t* Doubled(const Image& img, int x0, int y0, int w) {
  // The caller owns the returned surface and has to destroy it.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * 2, img.height * 2);
  unsigned char* data = cairo_image_surface_get_data(s);
  // The stride is in bytes and may exceed four times the width, so each row is found by byte
  // offset before the cast.
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.height * 2; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w * 2; ++x) {
      // Integer halving repeats each picture pixel in a 2x2 block: output columns 6 and 7 both
      // read column x0 + 3.
      const Rgb p = img.At(x0 + x / 2, y0 + y / 2);
      const bool light = ((x / 6) + (y / 6)) % 2 == 0;
      row[x] = p == kMagenta ? (light ? 0xFF9A9A9Au : 0xFF6E6E6Eu) : Argb(p);
    }
  }
  // Cairo has to be told that the pixels were written behind its back before the surface serves as
  // a source.
  cairo_surface_mark_dirty(s);
  return s;
}

struct Placed {
  std::string label;  // empty for the later pieces of a split picture
  int srcX, width;    // the part of the picture shown (the tile strip is split)
  double x, y;
};

void Stamp(Image& on, const Image& picture, int x0, int y0) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (!picture.Clear(x, y) && x0 + x < on.width && y0 + y < on.height)
        on.At(x0 + x, y0 + y) = picture.At(x, y);
}

// What must read on every ground, over each tile of the strip in turn: a frame of
// the helicopter (the four in turn) beside both enemy shots and the player's bullet.
std::vector<Image> OverEveryTile(const std::vector<std::pair<int, Image>>& pictures) {
  auto find = [&](int n) -> const Image* {
    for (const auto& [number, img] : pictures)
      if (number == n) return &img;
    return nullptr;
  };
  const Image* strip = find(0);
  std::vector<Image> cells;
  for (const int n : {0, 5, 6, 7, 8, 13, 37, 38})
    if (!find(n)) return cells;
  for (int t = 0; t < strip->width / 32; ++t) {
    Image cell(96, 64);
    for (int y = 0; y < cell.height; ++y)
      for (int x = 0; x < cell.width; ++x) cell.At(x, y) = strip->At(t * 32 + x % 32, y % 32);
    Stamp(cell, *find(5 + t % 4), 2, 2);
    for (const auto& [n, x, y] : {std::tuple{37, 68, 8}, {38, 82, 8}, {13, 75, 24},
                                  {38, 68, 40}, {37, 82, 40}, {13, 75, 54}})
      Stamp(cell, *find(n), x, y);
    cells.push_back(std::move(cell));
  }
  return cells;
}

}  // namespace

bool WriteContactSheet(const std::string& dir, const std::string& pngPath) {
  std::vector<std::pair<int, Image>> pictures;
  for (int n = 0; n <= 99; ++n) {
    Image img;
    if (Load(dir, n, img)) pictures.emplace_back(n, std::move(img));
  }
  if (pictures.empty()) {
    std::fprintf(stderr, "no pictures in %s\n", dir.c_str());
    return false;
  }

  // Shelf layout: left to right, a new shelf when the next picture does not fit.
  constexpr double kWidth = 1440, kGap = 12, kLabel = 16;
  std::vector<Placed> placed;
  std::vector<const Image*> images;
  double x = kGap, y = kGap + kLabel, shelf = 0;
  auto place = [&](const Image& img, int pieceWidth, const std::string& label) {
    for (int src = 0; src < img.width; src += pieceWidth) {
      const int w = std::min(pieceWidth, img.width - src);
      if (x + w * 2 > kWidth - kGap) {
        x = kGap;
        y += shelf + kGap + kLabel;
        shelf = 0;
      }
      placed.push_back({src == 0 ? label : std::string(), src, w, x, y});
      images.push_back(&img);
      x += std::max(w * 2.0, 64.0) + kGap;  // room for the label
      shelf = std::max(shelf, img.height * 2.0);
    }
  };
  for (const auto& [n, img] : pictures) {
    char label[48];
    std::snprintf(label, sizeof label, "%d  %dx%d", n, img.width, img.height);
    place(img, n == 0 ? 672 : img.width, label);  // the strip in three rows of 21 tiles
  }
  const std::vector<Image> grounds = OverEveryTile(pictures);
  for (std::size_t t = 0; t < grounds.size(); ++t) {
    if (t == 0) x = kWidth;  // on a shelf of their own
    place(grounds[t], grounds[t].width, "over tile " + std::to_string(t + 1));
  }
  const int height = static_cast<int>(y + shelf + kGap);

  cairo_surface_t* sheet =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kWidth), height);
  cairo_t* cr = cairo_create(sheet);
  SetColour(cr, Hex(0x2A2D31));
  cairo_paint(cr);
  TextStyle label;
  label.font = "DejaVu Sans Bold";
  label.size = 10;
  label.fill = label.fill2 = Hex(0xE8E8E8);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    const Image& img = *images[i];
    cairo_surface_t* s = Doubled(img, p.srcX, 0, p.width);
    cairo_set_source_surface(cr, s, p.x, p.y);
    cairo_paint(cr);
    cairo_surface_destroy(s);
    if (!p.label.empty()) DrawText(cr, p.label, p.x, p.y - kLabel + 2, -1, label);
  }
  cairo_destroy(cr);
  std::filesystem::path parent = std::filesystem::path(pngPath).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
  const bool ok = cairo_surface_write_to_png(sheet, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}

namespace {

// A 640x480 screen to draw the pictures on as the game does.
struct Screen {
  std::vector<Rgb> px = std::vector<Rgb>(640 * 480);
  void Put(int x, int y, Rgb c) {
    // Clipping here lets Opaque and Keyed draw pictures that hang over an edge of the screen.
    if (x >= 0 && y >= 0 && x < 640 && y < 480) px[y * 640 + x] = c;
  }
  void Opaque(const Image& img, int x, int y) {
    for (int j = 0; j < img.height; ++j)
      for (int i = 0; i < img.width; ++i) Put(x + i, y + j, img.At(i, j));
  }
  void Keyed(const Image& img, int x, int y) {
    for (int j = 0; j < img.height; ++j)
      for (int i = 0; i < img.width; ++i)
        if (!img.Clear(i, j)) Put(x + i, y + j, img.At(i, j));
  }
  // A shadow blended at the game's weight of 100/255.
  void Shadow(const Image& img, int x, int y) {
    // Only the picture's shape counts; its colours are never read.
    for (int j = 0; j < img.height; ++j) {
      for (int i = 0; i < img.width; ++i) {
        const int sx = x + i, sy = y + j;
        // The bounds are tested here rather than through Put because the blend first reads the
        // pixel already there.
        if (img.Clear(i, j) || sx < 0 || sy < 0 || sx >= 640 || sy >= 480) continue;
        Rgb& d = px[sy * 640 + sx];
        // Black at 100/255 leaves 155/255 of the ground: a channel of 200 becomes 31000 / 255 =
        // 121.
        d = {static_cast<std::uint8_t>(d.r * 155 / 255), static_cast<std::uint8_t>(d.g * 155 / 255),
             static_cast<std::uint8_t>(d.b * 155 / 255)};
      }
    }
  }
};

}  // namespace

bool WriteMockFrame(const std::string& dir, const std::string& pngPath) {
  std::vector<Image> pic(76);
  // Load's result is ignored; has() goes by the width instead, so the frame can be drawn from an
  // incomplete set.
  for (int n = 0; n <= 75; ++n) Load(dir, n, pic[n]);
  auto has = [&](int n) { return pic[n].width > 0; };

  Screen s;
  // Ground: grass with a strip of sea on the left for the ship.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const double n = Fractal(x / 40.0, y / 40.0, 5, 4);
      // The shore swings between x = 120 and x = 180 down the screen.
      const bool sea = x < 150 + 30 * std::sin(y / 70.0);
      const Col c = sea ? Mix(Hex(0x1E4E7A), Hex(0x2A6A96), 0.5 + n * 0.5)
                        : Mix(Hex(0x4E7A34), Hex(0x6E9444), 0.5 + n * 0.5);
      s.px[y * 640 + x] = {static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                           static_cast<std::uint8_t>(c.b * 255)};
    }
  }
  auto keyed = [&](int n, int x, int y) {
    if (has(n)) s.Keyed(pic[n], x, y);
  };
  auto shadow = [&](int n, int x, int y) {
    if (has(n)) s.Shadow(pic[n], x, y);
  };
  // Later pictures cover earlier ones, so the order of these calls is the stacking order, from the
  // ground upward.
  keyed(29, 60, 200);
  keyed(70, 150, 40);
  keyed(55, 300, 110);
  keyed(33, 250, 330);
  keyed(34, 300, 300);
  keyed(36, 350, 340);
  for (const auto& [type, x, y] : {std::tuple{14, 330, 240}, {17, 250, 170}, {20, 120, 300},
                                   {23, 60, 120}, {26, 360, 60}}) {
    // The shadow goes first, so the picture covers it where the two overlap.
    shadow(type, x + 40, y + 50);
    // The x position picks one of two pictures: 14 at x = 330 gives 33 % 2 = 1 and picture 16,
    // while 20 at x = 120 gives picture 21.
    keyed(type + 1 + (x / 10) % 2, x, y);
  }
  keyed(37, 200, 260);
  keyed(38, 215, 268);
  keyed(38, 230, 276);
  keyed(13, 225, 300);
  keyed(13, 235, 318);
  shadow(10, 200 + 40, 340 + 50);
  keyed(6, 200, 340);
  keyed(44, 380, 380);
  keyed(42, 110, 250);
  keyed(49, 140, 165);

  // The surround is drawn after the scene and without a key, so it hides whatever reaches beneath
  // it.
  if (has(51)) s.Opaque(pic[51], 480, 0);
  if (has(1)) s.Opaque(pic[1], 0, 0);
  if (has(2)) s.Opaque(pic[2], 0, 448);
  if (has(3)) s.Opaque(pic[3], 0, 32);
  if (has(4)) s.Opaque(pic[4], 448, 32);
  if (has(52)) {
    s.Opaque(pic[52], 540, 248);
    s.Opaque(pic[52], 520, 281);
  }
  const char* score = "012345";
  const char* hi = "098760";
  for (int i = 0; i < 6; ++i) {
    // A digit d is picture 60 + d, so '3' draws picture 63; the six digits step 16 pixels from x =
    // 512.
    if (has(60 + score[i] - '0')) s.Opaque(pic[60 + score[i] - '0'], 512 + i * 16, 204);
    if (has(60 + hi[i] - '0')) s.Opaque(pic[60 + hi[i] - '0'], 512 + i * 16, 399);
  }

  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  unsigned char* data = cairo_image_surface_get_data(out);
  const int stride = cairo_image_surface_get_stride(out);
  for (int y = 0; y < 480; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < 640; ++x) row[x] = Argb(s.px[y * 640 + x]);
  }
  cairo_surface_mark_dirty(out);
  std::filesystem::path parent = std::filesystem::path(pngPath).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
  const bool ok = cairo_surface_write_to_png(out, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  return ok;
}

}  // namespace art
