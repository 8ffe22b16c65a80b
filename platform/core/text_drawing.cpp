// Text on the back buffer: one line in the desktop's UI font, its glyphs in the
// front colour on an opaque box of the back colour. Pango lays the line out and
// renders its coverage; the colours are mixed into the back buffer here, in the
// screen's order, so cairo's own byte order never meets it.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <string>

#include "platform/core/core.h"
#include "platform/platform.h"

namespace {

// Resolved through fontconfig to whatever the system offers as its sans-serif UI face.
const char* const kUiFont = "Sans 10";

struct Rect {
  int x0, y0, x1, y1;  // x1, y1 exclusive
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// The laid-out line and the rendered coverage of its visible part. The coverage of
// the last drawing is kept, so a line repeated frame after frame (the credit line
// while F12 is held) costs only its mixing into the back buffer.
struct TextPen {
  PangoFontMap* fonts = nullptr;
  PangoContext* context = nullptr;
  PangoLayout* layout = nullptr;
  std::string layoutText;
  cairo_surface_t* coverage = nullptr;
  std::string coverageKey;
  bool drawing = false;
  std::uint32_t shade[256] = {};  // back colour at coverage 0 to front colour at 255
};

TextPen pen;

// The pen's own font map, released at exit with everything it caches.
void ReleasePen() {
  if (pen.coverage) cairo_surface_destroy(pen.coverage);
  if (pen.layout) g_object_unref(pen.layout);
  if (pen.context) g_object_unref(pen.context);
  if (pen.fonts) g_object_unref(pen.fonts);
  pen = TextPen{};
}

bool PrepareFont() {
  if (pen.layout) return true;
  pen.fonts = pango_cairo_font_map_new();
  if (!pen.fonts) return false;
  std::atexit(ReleasePen);
  pen.context = pango_font_map_create_context(pen.fonts);
  pango_cairo_context_set_resolution(pen.context, 96.0);
  cairo_font_options_t* const options = cairo_font_options_create();
  // Grey antialiasing: coverage alone decides each pixel, whatever the colours.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(pen.context, options);
  cairo_font_options_destroy(options);
  pen.layout = pango_layout_new(pen.context);
  PangoFontDescription* const font = pango_font_description_from_string(kUiFont);
  pango_layout_set_font_description(pen.layout, font);
  pango_font_description_free(font);
  pango_layout_set_single_paragraph_mode(pen.layout, TRUE);
  return true;
}

void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The game's texts are single-byte Windows text (code page 1252).
std::string FromSingleByte(const std::string& text) {
  // Bytes 0x80 to 0x9F; the five that the code page leaves unused show as "?".
  static const unsigned short kHighControls[32] = {
      0x20AC, 0x003F, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x003F, 0x017D, 0x003F, 0x003F, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x003F, 0x017E, 0x0178};
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const unsigned byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // Control characters, line breaks included, take a blank cell: the text stays
      // one line in the one font.
      out += ' ';
    } else if (byte >= 0x80 && byte < 0xA0) {
      AppendUtf8(out, kHighControls[byte - 0x80]);
    } else {
      AppendUtf8(out, byte);
    }
  }
  return out;
}

void SetLayoutText(const std::string& text) {
  const std::string utf8 = FromSingleByte(text);
  if (utf8 == pen.layoutText) return;
  pen.layoutText = utf8;
  pango_layout_set_text(pen.layout, utf8.data(), static_cast<int>(utf8.size()));
}

// Renders the part `visible` of the line whose layout origin is at `origin`.
const unsigned char* RenderCoverage(const Rect& visible, int originX, int originY, int& stride) {
  const int width = visible.x1 - visible.x0;
  const int height = visible.y1 - visible.y0;
  const std::string key = pen.layoutText + '\0' + std::to_string(originX - visible.x0) + ',' +
                          std::to_string(originY - visible.y0) + ',' + std::to_string(width) +
                          ',' + std::to_string(height);
  if (pen.coverage && key == pen.coverageKey) {
    stride = cairo_image_surface_get_stride(pen.coverage);
    return cairo_image_surface_get_data(pen.coverage);
  }
  if (pen.coverage) cairo_surface_destroy(pen.coverage);
  pen.coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  pen.coverageKey.clear();
  if (cairo_surface_status(pen.coverage) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_t* const cr = cairo_create(pen.coverage);
  pango_cairo_update_context(cr, pen.context);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_move_to(cr, originX - visible.x0, originY - visible.y0);
  pango_cairo_show_layout(cr, pen.layout);
  cairo_destroy(cr);
  cairo_surface_flush(pen.coverage);
  pen.coverageKey = key;
  stride = cairo_image_surface_get_stride(pen.coverage);
  return cairo_image_surface_get_data(pen.coverage);
}

void MixShades(std::uint32_t back, std::uint32_t front) {
  for (unsigned coverage = 0; coverage < 256; ++coverage) {
    std::uint32_t mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const int b = static_cast<int>((back >> shift) & 0xFF);
      const int f = static_cast<int>((front >> shift) & 0xFF);
      const int channel = b + ((f - b) * static_cast<int>(coverage) + 127) / 255;
      mixed |= static_cast<std::uint32_t>(channel) << shift;
    }
    pen.shade[coverage] = mixed;
  }
}

int ClampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

Handle BackBufferDrawingTarget() { return reinterpret_cast<Handle>(core::BackBuffer()); }

int BeginDrawingOn(Handle target) {
  if (target == 0 || target != BackBufferDrawingTarget()) return 0;
  if (!PrepareFont()) return 0;
  pen.drawing = true;
  MixShades(core::ScreenColour(PackRgb(0, 0, 0)), core::ScreenColour(PackRgb(255, 255, 255)));
  return 1;
}

int DrawTextAt(int x, int y, const std::string& text) {
  if (!pen.drawing || text.empty()) return x;
  SetLayoutText(text);
  PangoRectangle cells;
  pango_layout_get_pixel_extents(pen.layout, nullptr, &cells);
  const long long right = static_cast<long long>(x) + cells.width;
  const Rect box{x, y, ClampToInt(right), ClampToInt(static_cast<long long>(y) + cells.height)};
  const Rect visible{std::max(box.x0, 0), std::max(box.y0, 0),
                     std::min(box.x1, core::kScreenWidth), std::min(box.y1, core::kScreenHeight)};
  if (visible.Empty()) return ClampToInt(right);
  int stride = 0;
  const unsigned char* const coverage =
      RenderCoverage(visible, ClampToInt(static_cast<long long>(x) - cells.x),
                     ClampToInt(static_cast<long long>(y) - cells.y), stride);
  if (!coverage) return ClampToInt(right);
  std::uint32_t* const buffer = core::BackBuffer();
  for (int row = visible.y0; row < visible.y1; ++row) {
    const unsigned char* const from = coverage + static_cast<std::ptrdiff_t>(row - visible.y0) * stride;
    std::uint32_t* const to = buffer + static_cast<std::ptrdiff_t>(row) * core::kScreenWidth;
    for (int column = visible.x0; column < visible.x1; ++column) {
      to[column] = pen.shade[from[column - visible.x0]];
    }
  }
  return ClampToInt(right);
}

void FinishDrawing() { pen.drawing = false; }
