// The picture generator's shared pieces: colours, the finished picture, the
// high-resolution drawing canvas and its reduction, noise, lettering and the BMP
// files of the catalogue's variant.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace art {

// Every picture is drawn at this many samples per pixel in each direction.
constexpr int kSuper = 4;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kBlack{0, 0, 0};

// A colour with channels in 0..1 for drawing.
struct Col {
  double r = 0, g = 0, b = 0;
};
Col Hex(std::uint32_t rrggbb);
Col Mix(Col a, Col b, double t);
Col Scale(Col c, double f);
void SetColour(cairo_t* cr, Col c);
// Fills the current path with the pattern, then releases the pattern.
void FillWith(cairo_t* cr, cairo_pattern_t* p);
void AddStop(cairo_pattern_t* p, double at, Col c);

enum class Kind { Opaque, Keyed, Shadow };

// A finished picture: every pixel fully one colour; keyed and shadow pictures use
// exact magenta for what is seen through.
struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Image() = default;
  Image(int w, int h, Rgb fill = kMagenta) : width(w), height(h), pixels(w * h, fill) {}
  Rgb& At(int x, int y) { return pixels[y * width + x]; }
  const Rgb& At(int x, int y) const { return pixels[y * width + x]; }
  bool Clear(int x, int y) const { return At(x, y) == kMagenta; }
};
Image MirrorLeftRight(const Image& image);
// Darkens the shape's edge pixels so sprites read against any ground.
void DarkenRim(Image& image, double factor);
// The same along the rim of another shape of the same size lying within the image's.
void DarkenRim(Image& image, const Image& shape, double factor);
// Paints every see-through pixel that the outside cannot reach the colour.
void FillHoles(Image& image, Rgb colour);
// Paints the shape's edge pixels one colour: a solid outline inside the shape.
void OutlineRim(Image& image, Rgb colour);

// A drawing surface four times the picture's size; cairo user units are picture
// pixels, so shapes are described at the picture's own scale.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Sets every sample from a function of its position in picture pixels; the
  // function returns straight (not premultiplied) colour and a coverage 0..1, and
  // is composited over what the canvas holds.
  struct Sample {
    Col colour;
    double alpha = 0;
  };
  void Paint(const std::function<Sample(double x, double y)>& at);
  // Rewrites every covered sample through a function of its colour and position.
  void Filter(const std::function<Sample(Sample, double x, double y)>& at);
  // Cuts away coverage where the function returns less than 1 (multiplies alpha).
  void Erode(const std::function<double(double x, double y)>& keep);

  // Reduces to the picture: a pixel is the shape's when at least half its samples
  // are covered, its colour then the average of the covered samples only.
  Image Reduce(Kind kind) const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Deterministic noise: smooth value noise and its fractal sum, both in -1..1.
double Noise(double x, double y, std::uint32_t seed);
double Fractal(double x, double y, std::uint32_t seed, int octaves);
// A small deterministic generator for scattering details.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t Next();
  double Uniform(double lo, double hi);
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

// Lettering in the game's bold face. Sizes are in picture pixels; x is the left
// edge, the centre or the right edge by align (-1, 0, 1); y is the top of the text.
struct TextStyle {
  std::string font = "DejaVu Sans Bold";
  double size = 12;
  Col fill{1, 1, 1};
  Col fill2{1, 1, 1};      // bottom of a vertical gradient; same as fill for none
  Col outline{0, 0, 0};
  double outlineWidth = 0;  // 0 for no outline
  double shadowDx = 0, shadowDy = 0;  // drop shadow offset; 0,0 for none
  Col shadow{0, 0, 0};
  double letterSpacing = 0;
};
// Returns the width and height of the laid-out text.
std::pair<double, double> MeasureText(cairo_t* cr, const std::string& text, const TextStyle& s);
void DrawText(cairo_t* cr, const std::string& text, double x, double y, int align,
              const TextStyle& s);

// Shape paths.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Adds an upright ellipse centred on (cx, cy) to the path.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A raised rivet head lit from the top left.
void Rivet(cairo_t* cr, double x, double y, double r, Col metal);

// Light from the upper left and above; for rotated parts, the direction as seen in
// the part's own frame (turned back by angle, in radians clockwise).
struct Light {
  double x, y, z;
};
Light ScreenLight();
Light LightInFrame(double angle);
// Brightness factor (about 0.45..1.35) of a surface whose normal is (nx, ny, nz).
double Shade(const Light& l, double nx, double ny, double nz);
// A gradient across a cylinder lying along y, from x0 to x1, shaded by the light.
cairo_pattern_t* CylinderAcross(double x0, double x1, Col base, const Light& l);
// A gradient across a cylinder lying along x, from y0 to y1.
cairo_pattern_t* CylinderAlong(double y0, double y1, Col base, const Light& l);
// A radial dome of radius r at (cx, cy).
cairo_pattern_t* Dome(double cx, double cy, double r, Col base, const Light& l);

// A raised plate with sloped edges of width bevel, each edge lit by its facing.
void BevelRect(cairo_t* cr, double x, double y, double w, double h, double bevel, Col base,
               const Light& l);

// Battle damage for the bosses. Raised parts cast a shadow lift pixels to the lower
// right; holes, smoke sources and broken-off gaps are circles.
struct Hole {
  double x, y, r;
};
void ShadowRect(cairo_t* cr, double x, double y, double w, double h, double lift);
void ShadowDisc(cairo_t* cr, double x, double y, double r, double lift);
void Weather(Canvas& c, std::uint32_t seed, double amount);
void Damage(Canvas& c, std::uint32_t seed, const std::vector<Hole>& holes, bool wreck);
void Smoke(Canvas& c, std::uint32_t seed, const std::vector<Hole>& sources);
void Break(Canvas& c, std::uint32_t seed, double edgeDepth, const std::vector<Hole>& gaps);

// BMP files in the catalogue's variant.
std::vector<unsigned char> EncodeBmp(const Image& image);
bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);
bool ReadBmp(const std::string& path, Image& image);

// The catalogue: each number's size, kind and painter.
struct Entry {
  int number;
  int width, height;
  Kind kind;
};
const std::vector<Entry>& Catalogue();
const Entry* FindEntry(int number);
Image MakePicture(int number);

// Painters, one per family of pictures.
Image Helicopter(int frame, bool shadow);   // frame 1..4
void PaintHelicopter(cairo_t* cr, int frame, bool silhouette);  // 60x60 frame of reference
Image Fighter(int type, int frame);         // type 14..26, frame 0..1
Image FighterShadow(int type);
Image Ship(int number);
Image Tank(int number);
Image Shot(int number);
Image PlayerBullet();
Image Explosion(int number);
Image Fortress(int stage);                  // 0 intact, 1 damaged, 2 wreck
Image Warship(int stage);
Image FramePiece(int number);
Image SidePanel();
Image GaugeMarker();
Image Digit(int digit);
Image Banner(int number);
Image CreditsPage();
Image TitleLogo();
Image VictoryPage();

// Review sheets.
bool WriteContactSheet(const std::string& assetsDir, const std::string& pngPath);
bool WriteMockFrame(const std::string& assetsDir, const std::string& pngPath);

}  // namespace art
