// Lettering through pango in the game's bold face, with outline, drop shadow and a
// top-to-bottom colour gradient.
#include <pango/pangocairo.h>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

namespace {

// A layout whose glyphs are placed unhinted, so lettering keeps its shape at the
// canvas's four-times scale.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const TextStyle& s) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  // The layout keeps results worked out from its context, so it has to be told that the context's
  // font options have changed.
  pango_layout_context_changed(layout);

  PangoFontDescription* desc = pango_font_description_from_string(s.font.c_str());
  // An absolute size is in cairo user units rather than points, so no screen resolution enters
  // into it: size 12 passes 12 * PANGO_SCALE.
  pango_font_description_set_absolute_size(desc, s.size * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  if (s.letterSpacing != 0) {
    PangoAttrList* attrs = pango_attr_list_new();
    // The list takes ownership of the attribute and the layout takes its own reference to the
    // list, so only the list is released here.
    pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(
                                      static_cast<int>(s.letterSpacing * PANGO_SCALE)));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  pango_layout_set_text(layout, text.c_str(), -1);
  // The caller owns the layout and releases it with g_object_unref.
  return layout;
}

struct Ink {
  double x, y, w, h;
};

// Uses the ink box, the bounds of the marks themselves, rather than the logical box with its line
// spacing. Its x and y are offsets from the layout's origin and need not be zero.
Ink InkOf(PangoLayout* layout) {
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  return {ink.x / double(PANGO_SCALE), ink.y / double(PANGO_SCALE),
          ink.width / double(PANGO_SCALE), ink.height / double(PANGO_SCALE)};
}

}  // namespace

// The size covers the glyphs only; outline and shadow reach beyond it, so callers leave room for
// them.
std::pair<double, double> MeasureText(cairo_t* cr, const std::string& text, const TextStyle& s) {
  PangoLayout* layout = MakeLayout(cr, text, s);
  const Ink ink = InkOf(layout);
  g_object_unref(layout);
  return {ink.w, ink.h};
}

void DrawText(cairo_t* cr, const std::string& text, double x, double y, int align,
              const TextStyle& s) {
  PangoLayout* layout = MakeLayout(cr, text, s);
  const Ink ink = InkOf(layout);
  const double left = align < 0 ? x : align == 0 ? x - ink.w / 2 : x - ink.w;
  // Takes off the ink offset so that the visible glyphs, not the layout's origin, start at left
  // and y. With y 10 and ink.y 3 the origin goes to 7.
  const double ox = left - ink.x, oy = y - ink.y;

  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (s.shadowDx != 0 || s.shadowDy != 0) {
    cairo_new_path(cr);
    cairo_move_to(cr, ox + s.shadowDx, oy + s.shadowDy);
    pango_cairo_layout_path(cr, layout);
    SetColour(cr, s.shadow);
    if (s.outlineWidth > 0) {
      // A stroke is centred on the glyph edge, so half of it falls inside and is covered by the
      // later fill. Doubling the width leaves the full outlineWidth showing outside.
      cairo_set_line_width(cr, s.outlineWidth * 2);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, ox, oy);
  pango_cairo_layout_path(cr, layout);
  if (s.outlineWidth > 0) {
    SetColour(cr, s.outline);
    cairo_set_line_width(cr, s.outlineWidth * 2);
    cairo_stroke_preserve(cr);
  }
  // The gradient runs over the ink height, so the letters themselves span the whole change from
  // fill to fill2.
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + ink.h);
  AddStop(fill, 0, s.fill);
  AddStop(fill, 1, s.fill2);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  cairo_restore(cr);
  g_object_unref(layout);
}

}  // namespace art
