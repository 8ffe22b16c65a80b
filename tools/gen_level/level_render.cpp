/*
 * Paints a range of map rows into one cairo image and saves it as a PNG. The tiles are copied
 * straight into pixel memory; stage bands, row numbers, boss lines and enemy markers are then
 * drawn over them with cairo. The legend comes last, so it covers whatever a marker near the top
 * edge spills into the header. For a reduced picture the finished image is scaled into a second
 * surface, and that one is written.
 */
#include "tools/gen_level/level_render.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/gen_level/tile_set.h"

namespace level {

namespace {

constexpr int kLeftMargin = 150;
constexpr int kRightMargin = 120;
constexpr int kHeader = 96;  // the legend above the map
constexpr double kPi = 3.14159265358979;
// The last row of each stage. The stage choice in RenderLevel repeats 116 and 240 as literals, and
// surface_check.cpp has its own copy of all three, so a change must reach each place.
constexpr int kBossRows[] = {116, 240, 370};
constexpr double kStageColours[][3] = {{1.0, 0.86, 0.1}, {1.0, 0.5, 0.05}, {1.0, 0.2, 0.35}};

// Draws in the current source colour, with x at the left end of the text and y on its baseline,
// not its top.
void Text(cairo_t* cr, double x, double y, const std::string& s, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
}

}  // namespace

// Both rows index map.tiles directly, so they must lie in 0 to kRows - 1, with firstRow no greater
// than lastRow.
bool RenderLevel(const std::string& path, const TerrainMap& map, const TileStrip& strip,
                 const std::vector<LevelMarker>& markers, int firstRow, int lastRow, int shrink) {
  const int rows = lastRow - firstRow + 1;
  const int fullW = kLeftMargin + kColumns * kTileSize + kRightMargin;
  const int fullH = kHeader + rows * kTileSize;
  cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_RGB24, fullW, fullH);
  cairo_t* cr = cairo_create(full);
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
  cairo_paint(cr);
  // Cairo must finish its pending drawing before the pixels are written directly; the mark_dirty
  // call after the loop tells it that they changed.
  cairo_surface_flush(full);
  unsigned char* data = cairo_image_surface_get_data(full);
  const int stride = cairo_image_surface_get_stride(full);
  for (int r = firstRow; r <= lastRow; ++r) {
    // Map rows count upwards and picture lines downwards: for rows 10 to 12, row 12 starts at
    // kHeader and row 10 two tiles lower.
    const int top = kHeader + (lastRow - r) * kTileSize;
    for (int c = 0; c < kColumns; ++c) {
      const int t = map.tiles[r][c];
      // Tile numbers start at 1; 0 stands for no tile and leaves the background showing.
      if (t < 1) continue;
      for (int y = 0; y < kTileSize; ++y) {
        // The stride counts bytes, so the line offset is added before the cast and the column
        // offset, in whole pixels, after it.
        auto* out = reinterpret_cast<std::uint32_t*>(data + (top + y) * stride) + kLeftMargin + c * kTileSize;
        // The strip holds its tiles side by side at three bytes a pixel, so tile t begins (t - 1)
        // * kTileSize pixels into each line.
        const std::uint8_t* in = &strip.rgb[(static_cast<std::size_t>(y) * strip.width + (t - 1) * kTileSize) * 3];
        for (int x = 0; x < kTileSize; ++x) {
          out[x] = 0xff000000u | (static_cast<std::uint32_t>(in[x * 3]) << 16) |
                   (static_cast<std::uint32_t>(in[x * 3 + 1]) << 8) | in[x * 3 + 2];
        }
      }
    }
  }
  cairo_surface_mark_dirty(full);

  // Row numbers, stage bands and the boss rows.
  for (int r = firstRow; r <= lastRow; ++r) {
    const double top = kHeader + (lastRow - r) * kTileSize;
    // A boss row belongs to the stage it ends: row 116 still takes the first colour, row 117 the
    // second.
    const int stage = r <= 116 ? 0 : (r <= 240 ? 1 : 2);
    cairo_set_source_rgba(cr, kStageColours[stage][0], kStageColours[stage][1], kStageColours[stage][2], 0.18);
    cairo_rectangle(cr, 0, top, 10, kTileSize);
    cairo_fill(cr);
    if (r % 5 == 0) {
      cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
      Text(cr, 14, top + 21, std::to_string(r), 14);
    }
    for (int b = 0; b < 3; ++b) {
      if (r != kBossRows[b]) continue;
      cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
      cairo_set_line_width(cr, 2);
      // The line runs along the lower edge of the boss row, where it meets the row before it.
      cairo_move_to(cr, 0, top + kTileSize);
      cairo_line_to(cr, fullW, top + kTileSize);
      cairo_stroke(cr);
      Text(cr, 56, top + 21, "BOSS " + std::to_string(b + 1), 14);
    }
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_set_line_width(cr, 1);
  // The half-pixel offsets centre the one-pixel line on whole pixels. The extra height pushes the
  // bottom side out of the picture, so just the left, top and right sides show.
  cairo_rectangle(cr, kLeftMargin - 0.5, kHeader - 0.5, kColumns * kTileSize + 1, fullH - kHeader + 2);
  cairo_stroke(cr);

  // Markers measure y from the top of the whole map, so the height of the rows above lastRow is
  // taken off; it is 0 when the picture starts at the top row.
  const int topPixel = (kRows - 1 - lastRow) * kTileSize;
  for (const LevelMarker& m : markers) {
    const double cx = kLeftMargin + m.x + m.size / 2.0;
    const double cy = kHeader + m.y - topPixel + m.size / 2.0;
    // The slack of 64 pixels below the picture exceeds the 30-pixel arrow, so an arrow that
    // reaches up into view is still drawn.
    if (cy < kHeader || cy > fullH + 64) continue;
    // Waves count from 1, and the clamp keeps the index inside the colour table: wave 5 would take
    // the third colour.
    const auto& col = kStageColours[std::clamp(m.wave - 1, 0, 2)];
    const bool surface = m.type >= 27;
    cairo_set_line_width(cr, 2.5);
    // A marker without a course has length 0, which must not be divided by; it gets no arrow.
    if (m.dx != 0 || m.dy != 0) {
      const double len = std::sqrt(static_cast<double>(m.dx * m.dx + m.dy * m.dy));
      const double ux = m.dx / len, uy = m.dy / len;
      const double ex = cx + ux * 30, ey = cy + uy * 30;
      cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
      cairo_move_to(cr, cx + 1, cy + 1);
      cairo_line_to(cr, ex + 1, ey + 1);
      cairo_stroke(cr);
      cairo_set_source_rgb(cr, col[0], col[1], col[2]);
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, ex, ey);
      cairo_stroke(cr);
      cairo_move_to(cr, ex, ey);
      // The head's two rear corners lie 8 pixels back along the course and 5 to either side. For a
      // course straight right (ux 1, uy 0) they are (ex - 8, ey + 5) and (ex - 8, ey - 5).
      cairo_line_to(cr, ex - ux * 8 - uy * 5, ey - uy * 8 + ux * 5);
      cairo_line_to(cr, ex - ux * 8 + uy * 5, ey - uy * 8 - ux * 5);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.75);
    if (surface) cairo_rectangle(cr, cx - 11, cy - 9, 22, 18);
    else cairo_arc(cr, cx, cy, 11, 0, 2 * kPi);
    // Keeps the path, so that the stroke below outlines the same shape in the stage colour.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, col[0], col[1], col[2]);
    cairo_stroke(cr);
    Text(cr, cx - 8, cy + 5, std::to_string(m.type), 12);
  }
  // The legend.
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
  cairo_rectangle(cr, 0, 0, fullW, kHeader - 2);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
  Text(cr, 14, 26, "Talvenor: rows " + std::to_string(firstRow) + " to " + std::to_string(lastRow) +
                       ", the far end at the top", 17);
  static const char* kStages[] = {"stage 1", "stage 2", "stage 3"};
  for (int st = 0; st < 3; ++st) {
    cairo_set_source_rgb(cr, kStageColours[st][0], kStageColours[st][1], kStageColours[st][2]);
    Text(cr, 14 + st * 110, 54, kStages[st], 16);
  }
  cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
  Text(cr, 14, 80, "circle: aircraft, square: ship or tank, number: type, arrow: course", 13);
  cairo_destroy(cr);

  cairo_surface_t* out = full;
  if (shrink > 1) {
    out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, fullW / shrink, fullH / shrink);
    cairo_t* s = cairo_create(out);
    cairo_scale(s, 1.0 / shrink, 1.0 / shrink);
    cairo_set_source_surface(s, full, 0, 0);
    // The filter belongs to the pattern that cairo_set_source_surface has just made, so it has to
    // be set after that call.
    cairo_pattern_set_filter(cairo_get_source(s), CAIRO_FILTER_GOOD);
    cairo_paint(s);
    cairo_destroy(s);
  }
  const bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
  // Without shrinking, out and full are the same surface, which must be released just once.
  if (out != full) cairo_surface_destroy(out);
  cairo_surface_destroy(full);
  return ok;
}

}  // namespace level
