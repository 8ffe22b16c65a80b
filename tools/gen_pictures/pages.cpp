// The lettered pictures shown over the play field: the GET READY and GAME OVER
// banners, the credits page, the title logo and the victory page.
#include <cmath>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

namespace {

// A rounded plate with a dark rim, a lit upper edge and a shaded lower one.
void Plate(cairo_t* cr, double x, double y, double w, double h, double r, Col top, Col bottom,
           Col rim) {
  // The rim is a full-size shape in the rim colour; the face laid over it is inset by 1.5 on each
  // side, which leaves the rim showing as a border.
  RoundedRect(cr, x, y, w, h, r);
  SetColour(cr, rim);
  cairo_fill(cr);
  RoundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, r - 1.2);
  // The stops are fractions of the plate's whole height. On a banner 39 high the lit upper edge
  // fades out over 0.12 * 39, about 4.7 pixels, and the lower shade starts at 0.85, about 33
  // pixels down.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  AddStop(p, 0, Scale(top, 1.35));
  AddStop(p, 0.12, top);
  AddStop(p, 0.85, bottom);
  AddStop(p, 1, Scale(bottom, 0.6));
  FillWith(cr, p);
  // A thin inner line follows the face, its corner radius reduced along with the inset. The radius
  // passed in must therefore be larger than 3.
  RoundedRect(cr, x + 3.5, y + 3.5, w - 7, h - 7, r - 3);
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, Mix(top, bottom, 0.3));
  cairo_stroke(cr);
}

// A starting style for headings; callers take the copy and override the colours or spacing they
// need.
TextStyle Heading(double size) {
  TextStyle s;
  s.size = size;
  s.fill = Hex(0xFFFFFF);
  s.fill2 = Hex(0xD8E4EE);
  s.outline = Hex(0x0E1620);
  s.outlineWidth = 1.5;
  s.shadowDx = 1.5;
  s.shadowDy = 2;
  s.shadow = Hex(0x000000);
  s.letterSpacing = 1.5;
  return s;
}

}  // namespace

// Number 49 is GET READY and any other number gives GAME OVER; MakePicture passes only 49 and 50.
Image Banner(int number) {
  const bool ready = number == 49;
  Canvas c(201, 40);
  cairo_t* cr = c.cr();
  if (ready)
    Plate(cr, 0.5, 0.5, 200, 39, 10, Hex(0x3CA040), Hex(0x1C6424), Hex(0x0C2A10));
  else
    Plate(cr, 0.5, 0.5, 200, 39, 10, Hex(0xD0302A), Hex(0x801812), Hex(0x300806));
  TextStyle s = Heading(22);
  s.fill2 = ready ? Hex(0xE8FFD8) : Hex(0xFFE0D8);
  DrawText(cr, ready ? "GET READY" : "GAME OVER", 100.5, 9.5, 0, s);
  return c.Reduce(Kind::Keyed);
}

Image CreditsPage() {
  Canvas c(346, 357);
  cairo_t* cr = c.cr();
  Plate(cr, 0.5, 0.5, 345, 356, 14, Hex(0x2C3642), Hex(0x1A2028), Hex(0x8C98A6));
  RoundedRect(cr, 8, 8, 330, 341, 10);
  cairo_set_line_width(cr, 1);
  SetColour(cr, Hex(0x4A5666));
  cairo_stroke(cr);

  TextStyle title = Heading(30);
  title.fill = Hex(0xFFF2B0);
  title.fill2 = Hex(0xE0A020);
  title.outline = Hex(0x2A1A06);
  title.letterSpacing = 3;
  DrawText(cr, "TALVENOR", 173, 18, 0, title);
  TextStyle sub;
  sub.size = 10;
  sub.fill = sub.fill2 = Hex(0xA8B4C2);
  sub.letterSpacing = 2;
  DrawText(cr, "GUNSHIP STRIKE FORCE", 173, 56, 0, sub);

  TextStyle role;
  role.size = 10.5;
  role.fill = role.fill2 = Hex(0xF0C040);
  role.letterSpacing = 1.2;
  TextStyle name;
  name.font = "DejaVu Sans";
  name.size = 12;
  name.fill = name.fill2 = Hex(0xF2F4F6);
  double y = 78;
  // Only the first row names std::pair; it settles the element type, and the plain braces after it
  // convert to that. The rows start at y 78, 113 and 148, which keeps the last name above the rule
  // at 193.5.
  for (const auto& [r, n] : {std::pair{"DESIGN & CODE", "The Talvenor team"},
                             {"ART", "The Talvenor team"},
                             {"SOUND & MUSIC", "The Talvenor team"}}) {
    DrawText(cr, r, 173, y, 0, role);
    DrawText(cr, n, 173, y + 15, 0, name);
    y += 35;
  }

  // The controls, keys in yellow caps on key plates.
  cairo_move_to(cr, 40, 193.5);
  cairo_line_to(cr, 306, 193.5);
  SetColour(cr, Hex(0x4A5666));
  // The line is still 1 wide from the inner border above, because DrawText restores the cairo
  // state it changes. Centred on 193.5, it fills exactly the pixel row from 193 to 194.
  cairo_stroke(cr);
  DrawText(cr, "CONTROLS", 173, 201, 0, role);
  TextStyle key;
  key.size = 10;
  key.fill = key.fill2 = Hex(0x1A2028);
  TextStyle what = name;
  what.size = 11;
  y = 220;
  // Six rows 17.5 apart run from y 220 to 307.5, so the last key plate ends at 320.5, clear of the
  // footer at 333. A further row would run into the footer.
  for (const auto& [k, w] : {std::pair{"ARROWS", "steer the gunship"},
                             {"SPACE", "fire"},
                             {"S", "start a game"},
                             {"F12", "show the credit line"},
                             {"P", "save a screenshot and quit"},
                             {"ESC", "quit"}}) {
    RoundedRect(cr, 52, y - 2, 70, 15, 3);
    SetColour(cr, Hex(0x8C98A6));
    cairo_fill(cr);
    // The light face is inset by 1 at the top and sides but by 1.5 at the bottom, so the darker
    // plate shows as a thicker lower lip.
    RoundedRect(cr, 53, y - 1, 68, 12.5, 2.5);
    SetColour(cr, Hex(0xE4E8EC));
    cairo_fill(cr);
    // The key name is centred on 87, the middle of a plate that starts at 52 and is 70 wide; the
    // descriptions are left-aligned at 134 so that they form a column.
    DrawText(cr, k, 87, y + 1.5, 0, key);
    DrawText(cr, w, 134, y + 0.5, -1, what);
    y += 17.5;
  }
  TextStyle foot = sub;
  foot.size = 9;
  foot.letterSpacing = 0.5;
  DrawText(cr, "(c) 2026 Talvenor team", 173, 333, 0, foot);
  return c.Reduce(Kind::Keyed);
}

namespace {

// The big title lettering: light steel with a dark outline and a deep shadow.
void BigTitle(cairo_t* cr, const char* text, double cx, double y, double size, Col top,
              Col bottom) {
  TextStyle s;
  s.size = size;
  s.fill = top;
  s.fill2 = bottom;
  s.outline = Hex(0x0A1018);
  s.outlineWidth = 3;
  s.shadowDx = 3;
  s.shadowDy = 4;
  s.shadow = Hex(0x000000);
  s.letterSpacing = 2;
  // Shrink to fit the page with room for the outline and shadow.
  const double fit = 318;
  const auto [w, h] = MeasureText(cr, text, s);
  (void)h;
  // Only ever shrinks. A text measuring 400 at size 60 is redrawn at 60 * 318 / 400 = 47.7, while
  // one that already fits keeps its size.
  if (w > fit) s.size *= fit / w;
  DrawText(cr, text, cx, y, 0, s);
}

// A ribbon across the logo carrying a line of small lettering.
void Ribbon(cairo_t* cr, double y, double w, double h, const char* text, Col fill) {
  // Centres the ribbon on x 170, the middle of the 340-wide pages that use it. A width of 250 runs
  // from 45 to 295.
  const double x = 170 - w / 2;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  // The middle point of each end lies 8 pixels inward, which cuts the swallowtail notch.
  cairo_line_to(cr, x + w - 8, y + h / 2);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_line_to(cr, x + 8, y + h / 2);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x0A1018));
  cairo_fill(cr);
  // The coloured face repeats the outline, inset by 3 at the ends and 2 at top and bottom, so the
  // dark shape beneath remains as a border.
  cairo_move_to(cr, x + 3, y + 2);
  cairo_line_to(cr, x + w - 3, y + 2);
  cairo_line_to(cr, x + w - 10, y + h / 2);
  cairo_line_to(cr, x + w - 3, y + h - 2);
  cairo_line_to(cr, x + 3, y + h - 2);
  cairo_line_to(cr, x + 10, y + h / 2);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  AddStop(p, 0, Scale(fill, 1.3));
  AddStop(p, 1, Scale(fill, 0.7));
  FillWith(cr, p);
  TextStyle s;
  // The lettering follows the ribbon's height: at 24 high the size is 12 and the text starts 6
  // below the top.
  s.size = h * 0.5;
  s.fill = s.fill2 = Hex(0xFFFFFF);
  s.outline = Hex(0x0A1018);
  s.outlineWidth = 1;
  s.letterSpacing = 2.5;
  DrawText(cr, text, 170, y + h * 0.25, 0, s);
}

TextStyle Prompt() {
  TextStyle s;
  s.size = 15;
  s.fill = Hex(0xFFF27A);
  s.fill2 = Hex(0xF0B020);
  s.outline = Hex(0x1A1006);
  s.outlineWidth = 1.6;
  s.shadowDx = 1.5;
  s.shadowDy = 2;
  s.letterSpacing = 1.5;
  return s;
}

}  // namespace

namespace {

// Pilot's wings over the title: a badge carrying a rotor, with swept feathers.
void Wings(cairo_t* cr, double cx, double cy) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const double side : {-1.0, 1.0}) {
    // Drawn from the lowest and shortest feather to the highest and longest, so each one overlaps
    // the one below it. The length goes from 78 - 4 * 13 = 26 up to 78. Multiplying x offsets by
    // side mirrors the wing.
    for (int i = 4; i >= 0; --i) {
      const double len = 78 - i * 13;
      const double y = cy - 8 + i * 5;
      cairo_move_to(cr, cx + side * 12, y + 2);
      cairo_curve_to(cr, cx + side * (12 + len * 0.5), y + 1, cx + side * (12 + len * 0.8),
                     y - 3, cx + side * (12 + len), y - 7 + i * 0.8);
      cairo_set_line_width(cr, 6.5);
      SetColour(cr, Hex(0x0A1018));
      // Keeps the curve so that the narrower pale stroke can follow the same path, leaving (6.5 -
      // 3.6) / 2 = 1.45 of dark edge on either side.
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 3.6);
      SetColour(cr, Mix(Hex(0xE8F0F8), Hex(0x8EAECC), i / 4.0));
      cairo_stroke(cr);
    }
  }
  // The badge must come after the feathers: they start 12 from the centre, and the disc of radius
  // 14 hides their roots.
  cairo_arc(cr, cx, cy, 14, 0, 2 * M_PI);
  SetColour(cr, Hex(0x0A1018));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, 11.5, 0, 2 * M_PI);
  FillWith(cr, Dome(cx, cy, 11.5, Hex(0xE0A830), ScreenLight()));
  cairo_set_line_width(cr, 2.2);
  SetColour(cr, Hex(0x2A1A06));
  // Two lines through the centre, a quarter turn apart, make the four rotor blades; 0.4 radians
  // tilts them off the axes. Both go into one path and are stroked together, and the hub below
  // reuses their colour.
  for (int i = 0; i < 2; ++i) {
    const double a = 0.4 + i * M_PI / 2;
    cairo_move_to(cr, cx - 9 * std::cos(a), cy - 9 * std::sin(a));
    cairo_line_to(cr, cx + 9 * std::cos(a), cy + 9 * std::sin(a));
  }
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 2.4, 0, 2 * M_PI);
  cairo_fill(cr);
}

}  // namespace

Image TitleLogo() {
  Canvas c(340, 194);
  cairo_t* cr = c.cr();
  // With its centre at 22, the badge spans y 8 to 36, and the wings reach 12 + 78 = 90 to each
  // side, from x 80 to 260.
  Wings(cr, 170, 22);
  BigTitle(cr, "TALVENOR", 170, 46, 60, Hex(0xFFFFFF), Hex(0x9CBCDC));
  Ribbon(cr, 110, 250, 24, "GUNSHIP  STRIKE  FORCE", Hex(0x2E6A3A));
  DrawText(cr, "PRESS S TO START", 170, 156, 0, Prompt());
  return c.Reduce(Kind::Keyed);
}

// The blocks are placed by fixed y values from top to bottom, so moving or enlarging one means
// checking its neighbours: the ribbon ends at 126, the dark plate runs from 131 to 153 and the
// prompt starts at 160.
Image VictoryPage() {
  Canvas c(340, 194);
  cairo_t* cr = c.cr();
  BigTitle(cr, "MISSION", 170, 6, 40, Hex(0xFFF6C0), Hex(0xE8A820));
  BigTitle(cr, "COMPLETE", 170, 52, 40, Hex(0xFFF6C0), Hex(0xE8A820));
  Ribbon(cr, 102, 300, 24, "CONGRATULATIONS, PILOT!", Hex(0x2E6A3A));
  TextStyle line;
  line.size = 11.5;
  line.fill = Hex(0xFFFFFF);
  line.fill2 = Hex(0xD8E4EE);
  line.outline = Hex(0x0A1018);
  line.outlineWidth = 1.0;
  line.shadowDx = 1;
  line.shadowDy = 1.5;
  // A dark plate keeps the small line readable over any ground.
  RoundedRect(cr, 26, 131, 288, 22, 6);
  SetColour(cr, Hex(0x16202A));
  // The path is kept so that the border stroke below can trace the same shape.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, Hex(0x5A6A78));
  cairo_stroke(cr);
  DrawText(cr, "Every enemy is down. The skies are clear.", 170, 134, 0, line);
  DrawText(cr, "PRESS S FOR THE TITLE", 170, 160, 0, Prompt());
  return c.Reduce(Kind::Keyed);
}

}  // namespace art
