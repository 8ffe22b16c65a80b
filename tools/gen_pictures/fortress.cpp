// The armoured fortress of the first two stages: intact, damaged and wrecked.
#include <algorithm>
#include <cmath>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

namespace {

// Seams, rivets, towers and turret ring are mostly scaled from this one tone, so changing it
// recolours them together.
const Col kArmour = Hex(0x6C745E);

// dirX and dirY form a vector of about unit length pointing away from the fortress. The barrel
// runs 12 units along it, 1.5 past the tower's rim.
void CornerTower(cairo_t* cr, double x, double y, double dirX, double dirY, const Light& l) {
  ShadowDisc(cr, x, y, 10.5, 2);
  cairo_arc(cr, x, y, 10.5, 0, 2 * M_PI);
  SetColour(cr, Scale(kArmour, 0.5));
  cairo_fill(cr);
  cairo_arc(cr, x, y, 9.5, 0, 2 * M_PI);
  FillWith(cr, Dome(x, y, 9.5, Scale(kArmour, 0.9), l));
  // A short barrel pointing out from the corner.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + dirX * 12, y + dirY * 12);
  cairo_set_line_width(cr, 2.4);
  SetColour(cr, Hex(0x2E322C));
  cairo_stroke(cr);
  // The upper dome is drawn over the barrel's inner end, so the gun seems to come out from under
  // it.
  cairo_arc(cr, x, y, 5.5, 0, 2 * M_PI);
  FillWith(cr, Dome(x, y, 5.5, Hex(0x8E9484), l));
  cairo_arc(cr, x - 1.5, y - 1.5, 1.2, 0, 2 * M_PI);
  SetColour(cr, Hex(0x2A2C28));
  cairo_fill(cr);
}

// Parts are painted from the bottom up, and later ones hide the ends of earlier ones, so the order
// of the blocks matters.
void DrawFortress(cairo_t* cr) {
  const Light l = ScreenLight();
  // The armoured base with sloped walls, its deck plates and seams.
  BevelRect(cr, 1, 1, 88, 88, 7, kArmour, l);
  cairo_set_line_width(cr, 0.7);
  for (int i = 1; i < 5; ++i) {
    // The deck inside the 7-unit bevel runs from 8 to 82. Four seams split its 74 units into five
    // plates of 14.8, the first seam lying at 22.8.
    const double at = 8 + i * 74.0 / 5;
    SetColour(cr, Scale(kArmour, 0.62));
    cairo_move_to(cr, at, 8);
    cairo_line_to(cr, at, 82);
    cairo_move_to(cr, 8, at);
    cairo_line_to(cr, 82, at);
    cairo_stroke(cr);
    SetColour(cr, Scale(kArmour, 1.2));
    // Shifted by exactly the line width, so the light line lies beside the dark one and the seam
    // looks engraved.
    cairo_move_to(cr, at + 0.7, 8);
    cairo_line_to(cr, at + 0.7, 82);
    cairo_move_to(cr, 8, at + 0.7);
    cairo_line_to(cr, 82, at + 0.7);
    cairo_stroke(cr);
  }
  // Unlike the seams, this also covers both deck edges, 8 and 82. The 0.3 shift puts each rivet
  // about midway between the dark and light lines.
  for (int i = 0; i < 6; ++i) {
    const double at = 8 + i * 74.0 / 5;
    for (const double along : {11.0, 45.0, 79.0}) {
      Rivet(cr, at + 0.3, along, 0.9, kArmour);
      Rivet(cr, along, at + 0.3, 0.9, kArmour);
    }
  }
  // Hazard stripes along the front wall, vents on the deck.
  cairo_save(cr);
  cairo_rectangle(cr, 24, 83.5, 42, 4);
  cairo_clip(cr);
  SetColour(cr, Hex(0xD8B828));
  cairo_paint(cr);
  SetColour(cr, Hex(0x202018));
  // Slanted stripes 3 wide, repeating every 6, so dark and yellow are equal. Each leans 4 to the
  // right, so the row starts at 18, left of the clip, to fill the strip's left end.
  for (double x = 18; x < 70; x += 6) {
    cairo_move_to(cr, x, 88);
    cairo_line_to(cr, x + 3, 88);
    cairo_line_to(cr, x + 7, 83);
    cairo_line_to(cr, x + 4, 83);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
  for (const auto& [x, y] : {std::pair{38.0, 12.0}, {52.0, 12.0}, {12.0, 40.0}, {72.0, 40.0}}) {
    // The two vents near the top edge lie flat and the two at the sides stand upright; their slots
    // turn with them.
    const bool across = y < 20;
    BevelRect(cr, x - (across ? 0 : 0), y, across ? 10 : 6, across ? 6 : 10, 1, Hex(0x4A4E44), l);
    SetColour(cr, Hex(0x1C1E1A));
    for (int i = 0; i < 3; ++i) {
      if (across)
        cairo_rectangle(cr, x + 1.6 + i * 2.6, y + 1.5, 1.2, 3);
      else
        cairo_rectangle(cr, x + 1.5, y + 1.6 + i * 2.6, 3, 1.2);
    }
    cairo_fill(cr);
  }

  CornerTower(cr, 14, 14, -0.707, -0.707, l);
  CornerTower(cr, 76, 14, 0.707, -0.707, l);
  CornerTower(cr, 14, 76, -0.707, 0.707, l);
  CornerTower(cr, 76, 76, 0.707, 0.707, l);

  // The main gun: a long barrel reaching down past the front wall.
  cairo_rectangle(cr, 41.8, 52, 6.4, 39);
  FillWith(cr, CylinderAcross(41.8, 48.2, Hex(0x5A5E56), l));
  for (const double y : {66.0, 76.0}) {
    cairo_rectangle(cr, 41, y, 8, 2.2);
    FillWith(cr, CylinderAcross(41, 49, Hex(0x4A4E48), l));
  }
  // The muzzle ends at y 97.5, which is why the canvas is 98 high though the base ends at 89.
  RoundedRect(cr, 39.5, 89, 11, 8.5, 1.5);
  FillWith(cr, CylinderAcross(39.5, 50.5, Hex(0x44483F), l));
  cairo_rectangle(cr, 39.5, 92, 11, 1.2);
  SetColour(cr, Hex(0x1A1C18));
  cairo_fill(cr);
  cairo_arc(cr, 45, 96.4, 1.6, 0, 2 * M_PI);
  SetColour(cr, Hex(0x0E0E0C));
  cairo_fill(cr);

  // The domed turret on its bolted ring.
  ShadowDisc(cr, 45, 45, 22, 3);
  cairo_arc(cr, 45, 45, 22, 0, 2 * M_PI);
  SetColour(cr, Scale(kArmour, 0.45));
  cairo_fill(cr);
  cairo_arc(cr, 45, 45, 21, 0, 2 * M_PI);
  // The shading radius of 24 is larger than the disc's 21, so the ring shows only the inner part
  // of that dome.
  FillWith(cr, Dome(45, 45, 24, Scale(kArmour, 0.75), l));
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    // A rivet every 22.5 degrees, at a radius between the dome's edge at 16.5 and the ring's at
    // 21.
    Rivet(cr, 45 + std::cos(a) * 19.2, 45 + std::sin(a) * 19.2, 0.9, kArmour);
  }
  cairo_arc(cr, 45, 45, 16.5, 0, 2 * M_PI);
  FillWith(cr, Dome(45, 45, 16.5, Hex(0x8C9282), l));
  cairo_set_line_width(cr, 0.6);
  SetColour(cr, Hex(0x4E5248));
  for (int i = 0; i < 4; ++i) {
    // The panel lines run diagonally, from the small circle at radius 6 to just inside the dome's
    // edge.
    const double a = i * M_PI / 2 + M_PI / 4;
    cairo_move_to(cr, 45 + std::cos(a) * 6, 45 + std::sin(a) * 6);
    cairo_line_to(cr, 45 + std::cos(a) * 16, 45 + std::sin(a) * 16);
  }
  cairo_stroke(cr);
  cairo_arc(cr, 45, 45, 6, 0, 2 * M_PI);
  SetColour(cr, Hex(0x4E5248));
  cairo_stroke(cr);
  // Mantlet where the gun leaves the dome, and a hatch.
  RoundedRect(cr, 39.5, 53, 11, 9, 2);
  FillWith(cr, CylinderAcross(39.5, 50.5, Hex(0x6A6E62), l));
  cairo_arc(cr, 39, 38, 2.6, 0, 2 * M_PI);
  FillWith(cr, Dome(39, 38, 2.6, Hex(0x6A6E62), l));
}

}  // namespace

// Stage 1 is damaged and stage 2 wrecked; any other value gives the intact fortress.
Image Fortress(int stage) {
  Canvas c(90, 98);
  DrawFortress(c.cr());
  // Every stage gets the same weathering before any damage, so the three pictures share one
  // surface.
  Weather(c, 5, 0.08);
  if (stage == 1) {
    const std::vector<Hole> holes = {{24, 30, 3.5}, {66, 58, 4.5}, {58, 22, 2.5}, {30, 66, 2.2}};
    Damage(c, 17, holes, false);
    // The smoke sits on the two largest holes, at the same centres, and is drawn after them.
    Smoke(c, 23, {{66, 58, 6.5}, {24, 30, 5}});
  } else if (stage == 2) {
    const std::vector<Hole> holes = {{45, 45, 9}, {20, 58, 5}, {68, 28, 6}, {70, 72, 4},
                                     {28, 20, 3.5}};
    Damage(c, 29, holes, true);
    // The places given are the lower right corner, the upper left corner and the gun's muzzle, all
    // at the outline, whereas the holes above lie further in.
    Break(c, 31, 7, {{82, 84, 11}, {4, 10, 8}, {45, 97, 10}});
  }
  Image img = c.Reduce(Kind::Keyed);
  // Works on the reduced image, so it comes after all drawing and damage.
  DarkenRim(img, 0.6);
  return img;
}

}  // namespace art
