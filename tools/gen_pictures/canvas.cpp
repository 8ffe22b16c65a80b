// The drawing canvas, its reduction to exact-colour pictures, colours, light,
// noise and the small shape helpers that every painter shares.
#include <algorithm>
#include <cmath>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

namespace {

// Forces v into 0 to 1; ToByte relies on this so that rounding cannot leave the 0 to 255 range of
// a byte.
double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

std::uint8_t ToByte(double v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0)); }

// Moves a colour out of reach of the colour key, so only exact magenta is ever
// read as see-through and nothing near it shows as a pink fringe.
Rgb AwayFromMagenta(Rgb c) {
  // Squared distance from magenta in RGB space. Raising green to 64 is enough to leave the 64-wide
  // ball whatever red and blue are: (250, 10, 240) has distance squared 25 + 100 + 225 = 350, so
  // it becomes (250, 64, 240). Exact magenta passed in is moved too, so see-through pixels must
  // not go through here.
  const double dr = 255.0 - c.r, dg = c.g, db = 255.0 - c.b;
  if (dr * dr + dg * dg + db * db >= 64.0 * 64.0) return c;
  c.g = std::max<std::uint8_t>(c.g, 64);
  return c;
}

// Unsigned arithmetic wraps by definition, so negative coordinates and large products are well
// defined, and the same point and seed give the same value on every run.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 374761393u + static_cast<std::uint32_t>(x) * 668265263u +
                    static_cast<std::uint32_t>(y) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Maps the low 24 bits of the hash to -1 to 1, both ends included.
double Lattice(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  return (Hash(x, y, seed) & 0xFFFFFF) / static_cast<double>(0xFFFFFF) * 2.0 - 1.0;
}

}  // namespace

Col Hex(std::uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

// t is not clamped: values outside 0 to 1 run past a or b, so callers that need a true blend clamp
// it first.
Col Mix(Col a, Col b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Col Scale(Col c, double f) {
  Col out{Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f)};
  // Past full brightness the surface bleaches towards white, as a highlight does.
  if (f > 1.0) out = Mix(out, Col{1, 1, 1}, std::min(0.5, (f - 1.0) * 0.45));
  return out;
}

// Takes over the caller's reference to p: the pattern must not be used or destroyed after this
// call. The fill also consumes the current path.
void FillWith(cairo_t* cr, cairo_pattern_t* p) {
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void SetColour(cairo_t* cr, Col c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void AddStop(cairo_pattern_t* p, double at, Col c) {
  cairo_pattern_add_color_stop_rgb(p, at, c.r, c.g, c.b);
}

Image MirrorLeftRight(const Image& image) {
  Image out(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) out.At(x, y) = image.At(image.width - 1 - x, y);
  return out;
}

namespace {

// A shape pixel with a see-through or outside neighbour across one of its sides.
bool OnRim(const Image& image, int x, int y) {
  // The picture's border counts as see-through, so a shape cut off by the edge gets a rim there
  // too. Diagonal neighbours do not count.
  if (image.Clear(x, y)) return false;
  for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    const int nx = x + dx, ny = y + dy;
    if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height || image.Clear(nx, ny))
      return true;
  }
  return false;
}

}  // namespace

// The temporary copy lives until the call returns, so the rim is judged from the picture as it was
// before any darkening.
void DarkenRim(Image& image, double factor) { DarkenRim(image, Image(image), factor); }

// Takes the rim from one picture and darkens another. The shape must be at least as large as the
// image, since it is read at the image's coordinates. The factor should stay within 0 to 1:
// products are truncated to bytes without a clamp.
void DarkenRim(Image& image, const Image& shape, double factor) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!OnRim(shape, x, y)) continue;
      Rgb& p = image.At(x, y);
      p = AwayFromMagenta(Rgb{static_cast<std::uint8_t>(p.r * factor),
                              static_cast<std::uint8_t>(p.g * factor),
                              static_cast<std::uint8_t>(p.b * factor)});
    }
  }
}

void OutlineRim(Image& image, Rgb colour) {
  // Tests run on a copy so that the rim stays one pixel deep even if the colour written is itself
  // the key. The colour goes in exactly as given, without AwayFromMagenta.
  const Image before = image;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (OnRim(before, x, y)) image.At(x, y) = colour;
}

void FillHoles(Image& image, Rgb colour) {
  // Everything see-through that the outside reaches across pixel sides stays so.
  std::vector<bool> outside(image.pixels.size(), false);
  // An explicit stack, seeded with every border pixel, replaces recursion that could run deep on
  // large pictures. Corners and shared neighbours may be pushed more than once; the outside flag
  // discards the repeats.
  std::vector<std::pair<int, int>> todo;
  for (int x = 0; x < image.width; ++x) todo.insert(todo.end(), {{x, 0}, {x, image.height - 1}});
  for (int y = 0; y < image.height; ++y) todo.insert(todo.end(), {{0, y}, {image.width - 1, y}});
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    // This must come before the index is computed, because neighbours are pushed without a bounds
    // check.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
    const std::size_t at = static_cast<std::size_t>(y * image.width + x);
    if (outside[at] || !image.Clear(x, y)) continue;
    outside[at] = true;
    // Only side neighbours spread the fill, so a pocket that touches the outside just at a corner
    // counts as a hole and is filled.
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.Clear(x, y) && !outside[static_cast<std::size_t>(y * image.width + x)])
        image.At(x, y) = colour;
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * kSuper, height * kSuper);
  cr_ = cairo_create(surface_);
  // Painters draw in final picture pixels while the surface holds kSuper samples along each side
  // of a pixel.
  cairo_scale(cr_, kSuper, kSuper);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

namespace {

struct SampleGrid {
  unsigned char* data;
  int stride, w, h;
  // The stride is in bytes and may include row padding, so rows must be stepped by it and not by w
  // * 4.
  std::uint32_t& At(int x, int y) const {
    return *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
  }
};

SampleGrid Grid(cairo_surface_t* s) {
  // Cairo must finish pending drawing before its memory is read directly. Callers that write
  // through the grid must mark the surface dirty afterwards.
  cairo_surface_flush(s);
  return {cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s),
          cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
}

// Splits one ARGB32 sample; the colour channels come out still multiplied by alpha, as cairo
// stores them.
void Unpack(std::uint32_t p, double& a, double& r, double& g, double& b) {
  a = (p >> 24) / 255.0;
  r = ((p >> 16) & 255) / 255.0;
  g = ((p >> 8) & 255) / 255.0;
  b = (p & 255) / 255.0;
}

std::uint32_t Pack(double a, double r, double g, double b) {
  return static_cast<std::uint32_t>(ToByte(a)) << 24 | static_cast<std::uint32_t>(ToByte(r)) << 16 |
         static_cast<std::uint32_t>(ToByte(g)) << 8 | ToByte(b);
}

}  // namespace

// Lays the callback's samples over what is already drawn. Coordinates are picture pixels taken at
// sample centres, and any translation or rotation set on the cairo context does not apply. The
// callback returns plain colour, not multiplied by alpha.
void Canvas::Paint(const std::function<Sample(double, double)>& at) {
  const SampleGrid g = Grid(surface_);
  for (int sy = 0; sy < g.h; ++sy) {
    for (int sx = 0; sx < g.w; ++sx) {
      const Sample s = at((sx + 0.5) / kSuper, (sy + 0.5) / kSuper);
      const double a = Clamp01(s.alpha);
      if (a <= 0) continue;
      double da, dr, dg, db;  // premultiplied destination
      Unpack(g.At(sx, sy), da, dr, dg, db);
      // Source-over blending: white at alpha 0.5 on opaque black gives alpha 0.5 + 1 * 0.5 = 1 and
      // channels of 0.5, stored as 128.
      g.At(sx, sy) = Pack(a + da * (1 - a), s.colour.r * a + dr * (1 - a),
                          s.colour.g * a + dg * (1 - a), s.colour.b * a + db * (1 - a));
    }
  }
  cairo_surface_mark_dirty(surface_);
}

// Rewrites samples that already hold something; empty ones are skipped, so a filter can recolour
// or thin a shape but cannot extend it as Paint can.
void Canvas::Filter(const std::function<Sample(Sample, double, double)>& at) {
  const SampleGrid g = Grid(surface_);
  for (int sy = 0; sy < g.h; ++sy) {
    for (int sx = 0; sx < g.w; ++sx) {
      double a, r, gr, b;
      Unpack(g.At(sx, sy), a, r, gr, b);
      if (a <= 0) continue;
      // Undoes the alpha multiplication so callbacks see the true colour: red at half alpha is
      // stored as 0.5 and handed over as 1. The skip above prevents a division by zero.
      const Sample in{{r / a, gr / a, b / a}, a};
      const Sample out = at(in, (sx + 0.5) / kSuper, (sy + 0.5) / kSuper);
      const double oa = Clamp01(out.alpha);
      // Colour is clamped before multiplying, which keeps each channel no greater than alpha, as
      // the premultiplied format requires.
      g.At(sx, sy) = Pack(oa, Clamp01(out.colour.r) * oa, Clamp01(out.colour.g) * oa,
                          Clamp01(out.colour.b) * oa);
    }
  }
  cairo_surface_mark_dirty(surface_);
}

// The callback gives the share of alpha to keep: 1 leaves a sample alone, 0 empties it. Filter
// multiplies the colour by the new alpha again, so both shrink together.
void Canvas::Erode(const std::function<double(double, double)>& keep) {
  Filter([&](Sample s, double x, double y) {
    s.alpha *= Clamp01(keep(x, y));
    return s;
  });
}

Image Canvas::Reduce(Kind kind) const {
  const SampleGrid g = Grid(surface_);
  Image out(width_, height_);
  constexpr double kSamples = kSuper * kSuper;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      double sa = 0, sr = 0, sg = 0, sb = 0;
      for (int j = 0; j < kSuper; ++j) {
        for (int i = 0; i < kSuper; ++i) {
          double a, r, gr, b;
          Unpack(g.At(x * kSuper + i, y * kSuper + j), a, r, gr, b);
          sa += a;
          sr += r;
          sg += gr;
          sb += b;
        }
      }
      // Alpha is summed, so half-transparent samples count half; exactly half coverage is enough.
      const bool covered = sa * 2 >= kSamples;
      if (kind == Kind::Shadow) {
        out.At(x, y) = covered ? kBlack : kMagenta;
        continue;
      }
      // An uncovered keyed pixel keeps the value the Image constructor gave it.
      if (kind == Kind::Keyed && !covered) continue;
      // Premultiplied sums over the coverage give the mean of the covered samples.
      const Rgb c = sa > 0 ? Rgb{ToByte(sr / sa), ToByte(sg / sa), ToByte(sb / sa)} : kBlack;
      out.At(x, y) = AwayFromMagenta(c);
    }
  }
  // A shadow is one solid shape: drawn keyed it shows solid black, with no ground
  // showing through where thin parts at half size leave a pocket between them.
  if (kind == Kind::Shadow) FillHoles(out, kBlack);
  return out;
}

double Noise(double x, double y, std::uint32_t seed) {
  // Floor, not truncation, keeps cells even across zero: -0.25 lies in cell -1 at offset 0.75.
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
  const double tx = x - fx, ty = y - fy;
  // Smoothstep weights have zero slope at both ends, so neighbouring cells join without a crease;
  // an offset of 0.25 weighs 0.156.
  const double u = tx * tx * (3 - 2 * tx), v = ty * ty * (3 - 2 * ty);
  const double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  const double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

// Sums ever finer, weaker layers. Dividing by the total weight, 1.75 for three octaves, keeps the
// result in -1 to 1. At least one octave is needed, or this divides zero by zero.
double Fractal(double x, double y, std::uint32_t seed, int octaves) {
  double sum = 0, amp = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += Noise(x, y, seed + o * 101u) * amp;
    total += amp;
    amp *= 0.5;
    // With a step of exactly 2, whole-number points would land on lattice points in every octave.
    x *= 2.03;
    y *= 2.03;
  }
  return sum / total;
}

std::uint64_t Rng::Next() {
  // The state only advances by a fixed odd step, and the lines below scramble a copy, so a given
  // seed repeats its sequence.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::Uniform(double lo, double hi) {
  // The top 53 bits fill a double's precision exactly, giving a fraction from 0 up to but not
  // including 1.
  return lo + (hi - lo) * (static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53));
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, so opposite corners cannot overlap.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, cairo would draw a line from the previous point to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path survives the restore, but the scaling does not, so a later stroke has an even width
  // around the ellipse. Neither radius may be zero, since cairo rejects such a scale.
  cairo_restore(cr);
}

Light ScreenLight() {
  // Points towards the light: y runs down the screen, so negative x and y mean upper left, and
  // positive z is towards the viewer.
  const double x = -0.5, y = -0.6, z = 0.63;
  const double n = std::sqrt(x * x + y * y + z * z);
  return {x / n, y / n, z / n};
}

// Turns the light backwards by the angle a painter gives cairo_rotate, so shading done in the
// rotated frame still looks lit from the screen's upper left. At 90 degrees, (-0.5, -0.6) becomes
// (-0.6, 0.5).
Light LightInFrame(double angle) {
  const Light s = ScreenLight();
  const double c = std::cos(angle), si = std::sin(angle);
  return {s.x * c + s.y * si, -s.x * si + s.y * c, s.z};
}

double Shade(const Light& l, double nx, double ny, double nz) {
  const double d = std::max(0.0, nx * l.x + ny * l.y + nz * l.z);
  // A gloss highlight where the surface faces halfway between light and viewer.
  const double hx = l.x, hy = l.y, hz = l.z + 1, hn = std::sqrt(hx * hx + hy * hy + hz * hz);
  const double h = std::max(0.0, (nx * hx + ny * hy + nz * hz) / hn);
  // Expects a unit normal. The 0.38 keeps faces turned away from going black, and a flat face
  // under ScreenLight gets about 0.98, so plates stay close to their base colour.
  return 0.38 + 0.9 * d + 0.45 * std::pow(h, 24);
}

// The caller owns the returned pattern; FillWith releases it.
cairo_pattern_t* CylinderAcross(double x0, double x1, Col base, const Light& l) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  for (int i = 0; i <= 10; ++i) {
    // u is the sideways part of the surface normal. Stopping at 0.97 keeps the edges tilted
    // slightly towards the viewer.
    const double t = i / 10.0, u = std::clamp(2 * t - 1, -0.97, 0.97);
    AddStop(p, t, Scale(base, Shade(l, u, 0, std::sqrt(1 - u * u))));
  }
  return p;
}

// The same shading with the curve running from y0 to y1, so the normal tilts in y.
cairo_pattern_t* CylinderAlong(double y0, double y1, Col base, const Light& l) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  for (int i = 0; i <= 10; ++i) {
    const double t = i / 10.0, u = std::clamp(2 * t - 1, -0.97, 0.97);
    AddStop(p, t, Scale(base, Shade(l, 0, u, std::sqrt(1 - u * u))));
  }
  return p;
}

cairo_pattern_t* Dome(double cx, double cy, double r, Col base, const Light& l) {
  // The bright inner circle moves towards the light by at most half the radius, which keeps it
  // inside the outer circle.
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx + l.x * r * 0.5, cy + l.y * r * 0.5, r * 0.05, cx, cy, r);
  AddStop(p, 0, Scale(base, 1.45));
  AddStop(p, 0.35, Scale(base, 1.1));
  AddStop(p, 0.75, Scale(base, 0.75));
  AddStop(p, 1, Scale(base, 0.5));
  return p;
}

void BevelRect(cairo_t* cr, double x, double y, double w, double h, double bevel, Col base,
               const Light& l) {
  // Sides slope at 45 degrees: equal outward and upward parts of √½ make a unit normal for Shade.
  const double k = std::sqrt(0.5);
  struct Side {
    double nx, ny;
    double pts[8];
  };
  const double x1 = x + w, y1 = y + h, b = bevel;
  const Side sides[] = {
      {0, -1, {x, y, x1, y, x1 - b, y + b, x + b, y + b}},
      {1, 0, {x1, y, x1, y1, x1 - b, y1 - b, x1 - b, y + b}},
      {0, 1, {x1, y1, x, y1, x + b, y1 - b, x1 - b, y1 - b}},
      {-1, 0, {x, y1, x, y, x + b, y + b, x + b, y1 - b}},
  };
  for (const Side& s : sides) {
    cairo_move_to(cr, s.pts[0], s.pts[1]);
    for (int i = 2; i < 8; i += 2) cairo_line_to(cr, s.pts[i], s.pts[i + 1]);
    cairo_close_path(cr);
    SetColour(cr, Scale(base, Shade(l, s.nx * k, s.ny * k, k)));
    cairo_fill(cr);
  }
  // The bevel must not exceed half of either side, or this face gets a negative size.
  cairo_rectangle(cr, x + b, y + b, w - 2 * b, h - 2 * b);
  SetColour(cr, Scale(base, Shade(l, 0, 0, 1)));
  cairo_fill(cr);
}

void Rivet(cairo_t* cr, double x, double y, double r, Col metal) {
  // The dark disc goes first and lower right, away from the light, so the dome leaves only a
  // crescent of it. Offset and light both assume an unrotated frame.
  cairo_arc(cr, x + r * 0.35, y + r * 0.35, r, 0, 2 * M_PI);
  SetColour(cr, Scale(metal, 0.45));
  cairo_fill(cr);
  cairo_pattern_t* p = Dome(x, y, r, metal, ScreenLight());
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace art
