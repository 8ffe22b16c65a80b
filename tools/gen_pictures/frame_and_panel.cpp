// The screen furniture: the four metal frame pieces round the play field, the side
// panel with its score boxes and gauges, and the gauge marker.
#include <algorithm>
#include <cmath>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

namespace {

const Col kSteel = Hex(0x7C838A);

Image Crop(const Image& from, int x0, int y0, int w, int h) {
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.At(x, y) = from.At(x0 + x, y0 + y);
  return out;
}

// A sloped band along one edge of a bar, lit by the way it faces.
void EdgeBand(cairo_t* cr, const double (&pts)[8], double nx, double ny, Col base) {
  cairo_move_to(cr, pts[0], pts[1]);
  for (int i = 2; i < 8; i += 2) cairo_line_to(cr, pts[i], pts[i + 1]);
  cairo_close_path(cr);
  const double k = std::sqrt(0.5);
  SetColour(cr, Scale(base, Shade(ScreenLight(), nx * k, ny * k, k)));
  cairo_fill(cr);
}

// The whole 480x480 frame in one piece, so the four parts cut from it meet without
// a seam: brushed steel, bevelled outside and round the field, with a groove, plate
// seams, rivets and bolted corner plates.
Image WholeFrame() {
  Canvas c(480, 480);
  cairo_t* cr = c.cr();
  c.Paint([](double x, double y) {
    const bool across = y < 32 || y >= 448;
    const double u = across ? x : y, v = across ? y : x;
    const double brush = Fractal(u / 60.0, v / 1.2, 3, 3) * 0.05 + Fractal(u / 8.0, v / 8.0, 4, 2) * 0.03;
    return Canvas::Sample{Scale(kSteel, 1 + brush), 1};
  });
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // Outer bevel at the screen's edge, inner bevel sloping down into the field.
  const double b = 3;
  EdgeBand(cr, {0, 0, 480, 0, 480 - b, b, b, b}, 0, -1, kSteel);
  EdgeBand(cr, {0, 0, b, b, b, 480 - b, 0, 480}, -1, 0, kSteel);
  EdgeBand(cr, {480, 0, 480, 480, 480 - b, 480 - b, 480 - b, b}, 1, 0, kSteel);
  EdgeBand(cr, {0, 480, 480, 480, 480 - b, 480 - b, b, 480 - b}, 0, 1, kSteel);
  EdgeBand(cr, {32 - b, 32 - b, 448 + b, 32 - b, 448, 32, 32, 32}, 0, 1, kSteel);
  EdgeBand(cr, {32 - b, 32 - b, 32, 32, 32, 448, 32 - b, 448 + b}, 1, 0, kSteel);
  EdgeBand(cr, {448 + b, 32 - b, 448 + b, 448 + b, 448, 448, 448, 32}, -1, 0, kSteel);
  EdgeBand(cr, {32 - b, 448 + b, 448 + b, 448 + b, 448, 448, 32, 448}, 0, -1, kSteel);
  // A dark lip right at the field's edge.
  cairo_rectangle(cr, 31, 31, 418, 418);
  cairo_set_line_width(cr, 1);
  SetColour(cr, Hex(0x24282C));
  cairo_stroke(cr);

  // The groove half-way across each bar: a shaded line above a lit one.
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 15.5, 15.5, 449, 449);
  SetColour(cr, Scale(kSteel, 0.5));
  cairo_stroke(cr);
  cairo_rectangle(cr, 16.5, 16.5, 447, 447);
  SetColour(cr, Scale(kSteel, 1.3));
  cairo_stroke(cr);

  // Plate seams and their rivets along the four bars.
  auto seam = [&](double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColour(cr, Scale(kSteel, 0.55));
    cairo_stroke(cr);
    cairo_move_to(cr, x0 + 1, y0 + 1);
    cairo_line_to(cr, x1 + 1, y1 + 1);
    SetColour(cr, Scale(kSteel, 1.25));
    cairo_stroke(cr);
  };
  for (double at = 128.5; at < 448; at += 112) {
    seam(at, 3, at, 15);
    seam(at, 18, at, 29);
    seam(at, 451, at, 462);
    seam(at, 465, at, 477);
    seam(3, at, 15, at);
    seam(18, at, 29, at);
    seam(451, at, 462, at);
    seam(465, at, 477, at);
  }
  for (double at = 48; at < 440; at += 28) {
    for (const double off : {8.5, 24.0}) {
      Rivet(cr, at, off, 1.3, kSteel);
      Rivet(cr, at, 480 - off, 1.3, kSteel);
      Rivet(cr, off, at, 1.3, kSteel);
      Rivet(cr, 480 - off, at, 1.3, kSteel);
    }
  }
  // Corner plates with a big bolt.
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {448.0, 0.0}, {0.0, 448.0}, {448.0, 448.0}}) {
    BevelRect(cr, x + 4, y + 4, 24, 24, 2.5, Scale(kSteel, 0.92), ScreenLight());
    cairo_save(cr);
    cairo_translate(cr, x + 16, y + 16);
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) cairo_line_to(cr, 5.5 * std::cos(i * M_PI / 3), 5.5 * std::sin(i * M_PI / 3));
    cairo_close_path(cr);
    cairo_restore(cr);
    FillWith(cr, Dome(x + 16, y + 16, 6.5, Scale(kSteel, 0.95), ScreenLight()));
    cairo_arc(cr, x + 16, y + 16, 2, 0, 2 * M_PI);
    SetColour(cr, Scale(kSteel, 0.5));
    cairo_fill(cr);
    for (const auto& [dx, dy] : {std::pair{8.0, 8.0}, {24.0, 8.0}, {8.0, 24.0}, {24.0, 24.0}})
      Rivet(cr, x + dx, y + dy, 1.2, kSteel);
  }
  return c.Reduce(Kind::Opaque);
}

}  // namespace

Image FramePiece(int number) {
  static const Image whole = WholeFrame();
  switch (number) {
    case 1: return Crop(whole, 0, 0, 480, 32);
    case 2: return Crop(whole, 0, 448, 480, 32);
    case 3: return Crop(whole, 0, 32, 32, 416);
    default: return Crop(whole, 448, 32, 32, 416);
  }
}

namespace {

// Woodland camouflage: four colours in interlocking blotches.
void Camouflage(Canvas& c) {
  c.Paint([](double x, double y) {
    const double a = Fractal(x / 26.0, y / 22.0, 101, 4);
    const double b = Fractal(x / 18.0 + 40, y / 24.0, 103, 4);
    const double grain = Fractal(x / 2.0, y / 2.0, 107, 2) * 0.04;
    Col col = Hex(0x4E5E36);
    if (a > 0.18) col = Hex(0x5E4A32);
    if (b > 0.22) col = Hex(0x3A4828);
    if (a < -0.25 && b < 0.05) col = Hex(0x6E7A48);
    if (b < -0.32) col = Hex(0x22261C);
    return Canvas::Sample{Scale(col, 0.9 + grain), 1};
  });
}

// A recessed dark box with a lit lower edge, as panels of instruments have.
void InsetBox(cairo_t* cr, double x, double y, double w, double h, double r) {
  RoundedRect(cr, x - 1.5, y - 1.5, w + 3, h + 3, r + 1.5);
  SetColour(cr, Hex(0x9AA2A8));
  cairo_fill(cr);
  RoundedRect(cr, x - 1.5, y - 1.5, w + 2, h + 2, r + 1.5);
  SetColour(cr, Hex(0x1A1C1E));
  cairo_fill(cr);
  RoundedRect(cr, x, y, w, h, r);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  AddStop(p, 0, Hex(0x08090A));
  AddStop(p, 1, Hex(0x1C2024));
  FillWith(cr, p);
}

TextStyle Label(double size) {
  TextStyle s;
  s.size = size;
  s.fill = Hex(0xF4F0D8);
  s.fill2 = Hex(0xC8C0A0);
  s.outline = Hex(0x101208);
  s.outlineWidth = 1.1;
  s.letterSpacing = 0.8;
  return s;
}

// The gauge bar filling the marker's band: green at the left through yellow to red,
// its label on a dark strip right above it. The bands of the two gauges lie only 8
// pixels apart, so the strip of the lower gauge is all that parts them, and each
// label reads as its own gauge's: the panel reads label, bar, label, bar.
void Gauge(cairo_t* cr, double y, const std::string& label) {
  const double x = 9, w = 139, h = 25, strip = 8;
  cairo_rectangle(cr, x - 2, y - strip, w + 4, h + strip + 1);
  SetColour(cr, Hex(0x0C0E0C));
  cairo_fill(cr);
  cairo_rectangle(cr, x - 2, y + h + 1, w + 4, 1);
  SetColour(cr, Hex(0x9AA2A8));
  cairo_fill(cr);
  TextStyle lettering = Label(8.2);
  lettering.outlineWidth = 0;
  DrawText(cr, label, x + w / 2, y - strip + 0.8, 0, lettering);
  cairo_rectangle(cr, x, y, w, h);
  cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
  AddStop(p, 0, Hex(0x18B82E));
  AddStop(p, 0.45, Hex(0xD8D820));
  AddStop(p, 0.72, Hex(0xF08A18));
  AddStop(p, 1, Hex(0xE01E14));
  FillWith(cr, p);
  // A glassy sheen on the top half and shade at the foot.
  cairo_rectangle(cr, x, y, w, h);
  cairo_pattern_t* sheen = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(sheen, 0.4, 1, 1, 1, 0.08);
  cairo_pattern_add_color_stop_rgba(sheen, 0.55, 0, 0, 0, 0.05);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 0, 0, 0, 0.4);
  FillWith(cr, sheen);
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  for (int i = 1; i < 10; ++i) {
    const double tx = x + w * i / 10.0;
    cairo_move_to(cr, tx, y + h);
    cairo_line_to(cr, tx, y + h - (i == 5 ? 8 : 4));
  }
  cairo_stroke(cr);
}

void Radar(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r + 3, 0, 2 * M_PI);
  FillWith(cr, Dome(cx, cy, r + 3, Hex(0x6A7076), ScreenLight()));
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* glass = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  AddStop(glass, 0, Hex(0x0E3A1C));
  AddStop(glass, 1, Hex(0x041208));
  FillWith(cr, glass);
  // The sweep: a wedge fading behind its leading line.
  for (int i = 0; i < 12; ++i) {
    const double a0 = -0.6 - i * 0.07;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a0 - 0.07, a0);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.2, 0.9, 0.35, 0.35 * (1 - i / 12.0));
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 0.7);
  cairo_set_source_rgba(cr, 0.3, 0.9, 0.4, 0.55);
  for (const double f : {0.33, 0.66}) {
    cairo_arc(cr, cx, cy, r * f, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, cx - r, cy);
  cairo_line_to(cr, cx + r, cy);
  cairo_move_to(cr, cx, cy - r);
  cairo_line_to(cr, cx, cy + r);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * std::cos(-0.6), cy + r * std::sin(-0.6));
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, Hex(0x8CFFA0));
  cairo_stroke(cr);
  for (const auto& [dx, dy] : {std::pair{0.45, -0.35}, {-0.3, 0.5}, {0.6, 0.2}}) {
    cairo_arc(cr, cx + dx * r, cy + dy * r, 1.4, 0, 2 * M_PI);
    SetColour(cr, Hex(0xB0FFB8));
    cairo_fill(cr);
  }
}

// The helicopter artwork at the top of the panel: the gunship banking over dark
// ground, seen through a framed window.
void Artwork(cairo_t* cr) {
  const double x = 8, y = 44, w = 144, h = 124;
  InsetBox(cr, x, y, w, h, 4);
  cairo_save(cr);
  RoundedRect(cr, x, y, w, h, 4);
  cairo_clip(cr);
  cairo_pattern_t* ground = cairo_pattern_create_linear(x, y, x + w, y + h);
  AddStop(ground, 0, Hex(0x2C4A30));
  AddStop(ground, 0.6, Hex(0x1E3424));
  AddStop(ground, 1, Hex(0x2A3C46));
  cairo_set_source(cr, ground);
  cairo_paint(cr);
  cairo_pattern_destroy(ground);
  // A river winding beneath.
  cairo_move_to(cr, x - 5, y + 100);
  cairo_curve_to(cr, x + 40, y + 80, x + 80, y + 130, x + 150, y + 70);
  cairo_set_line_width(cr, 10);
  SetColour(cr, Hex(0x2E5A74));
  cairo_stroke(cr);
  // Its shadow, then the gunship itself at twice the size it flies in the game.
  cairo_save(cr);
  cairo_translate(cr, x + 82, y + 70);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 1.6, 1.6);
  cairo_translate(cr, -32, -30);
  cairo_push_group(cr);
  PaintHelicopter(cr, 2, true);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.45);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, x + 72, y + 60);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 1.6, 1.6);
  cairo_translate(cr, -32, -30);
  PaintHelicopter(cr, 2, false);
  cairo_restore(cr);
  cairo_restore(cr);
}

}  // namespace

Image SidePanel() {
  Canvas c(160, 480);
  cairo_t* cr = c.cr();
  Camouflage(c);
  // A steel rim matching the frame pieces.
  const Light l = ScreenLight();
  cairo_set_line_width(cr, 3);
  cairo_rectangle(cr, 1.5, 1.5, 157, 477);
  SetColour(cr, Scale(kSteel, 1.0));
  cairo_stroke(cr);
  cairo_move_to(cr, 0, 0.5);
  cairo_line_to(cr, 160, 0.5);
  cairo_move_to(cr, 0.5, 0);
  cairo_line_to(cr, 0.5, 480);
  cairo_set_line_width(cr, 1);
  SetColour(cr, Scale(kSteel, 1.35));
  cairo_stroke(cr);
  cairo_move_to(cr, 0, 479.5);
  cairo_line_to(cr, 160, 479.5);
  cairo_move_to(cr, 159.5, 0);
  cairo_line_to(cr, 159.5, 480);
  SetColour(cr, Scale(kSteel, 0.5));
  cairo_stroke(cr);
  cairo_rectangle(cr, 3.5, 3.5, 153, 473);
  SetColour(cr, Hex(0x1A1E16));
  cairo_stroke(cr);

  // Title plate.
  BevelRect(cr, 8, 8, 144, 30, 2, Hex(0x3A4046), l);
  TextStyle title;
  title.size = 22;
  title.fill = Hex(0xFFF2B0);
  title.fill2 = Hex(0xE0A020);
  title.outline = Hex(0x2A1A06);
  title.outlineWidth = 1.4;
  title.letterSpacing = 1.2;
  title.shadowDx = 1.5;
  title.shadowDy = 1.5;
  DrawText(cr, "TALVENOR", 80, 14, 0, title);
  for (const double x : {13.0, 147.0}) {
    Rivet(cr, x, 13, 1.2, kSteel);
    Rivet(cr, x, 33, 1.2, kSteel);
  }
  Artwork(cr);

  DrawText(cr, "SCORE", 80, 185, 0, Label(11));
  InsetBox(cr, 28, 200, 104, 24, 5);
  // The lower gauge is drawn last: its label strip covers the upper one's foot.
  Gauge(cr, 248, "PROGRESS");
  Gauge(cr, 281, "DAMAGE");
  Radar(cr, 80, 352, 20);
  DrawText(cr, "HIGH SCORE", 80, 380, 0, Label(11));
  InsetBox(cr, 28, 395, 104, 24, 5);

  BevelRect(cr, 8, 440, 144, 30, 2, Hex(0x3A4046), l);
  TextStyle small = Label(8);
  small.outlineWidth = 0.8;
  small.letterSpacing = 0.3;
  DrawText(cr, "(c) 2026 Talvenor team", 80, 446, 0, small);
  small.fill = small.fill2 = Hex(0xA8B0A0);
  DrawText(cr, "F12 for credits", 80, 458, 0, small);
  return c.Reduce(Kind::Opaque);
}

Image GaugeMarker() {
  Image img(4, 25);
  const Rgb columns[] = {{238, 240, 242}, {214, 216, 220}, {188, 190, 194}, {140, 142, 146}};
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 4; ++x) img.At(x, y) = columns[x];
  for (int x = 0; x < 4; ++x) {
    img.At(x, 0) = {250, 250, 252};
    img.At(x, 24) = {120, 122, 126};
  }
  return img;
}

}  // namespace art
