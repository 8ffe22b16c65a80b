// gen_pictures: draws every built-in picture but the tile strip into assets/ as
// picture_NN.bmp, or renders the review sheets.
//   gen_pictures [--out DIR]
//   gen_pictures [--out DIR] --contact-sheet FILE.png [--mock-frame FILE.png]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

const std::vector<Entry>& Catalogue() {
  // Built once, on the first call, and not changed afterwards, so references to the list and the
  // pointers FindEntry returns stay valid while the program runs.
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> e;
    // Adds one entry for each number from first to last, both included, all with the same size and
    // kind.
    auto add = [&](int first, int last, int w, int h, Kind k) {
      for (int n = first; n <= last; ++n) e.push_back({n, w, h, k});
    };
    add(1, 2, 480, 32, Kind::Opaque);
    add(3, 4, 32, 416, Kind::Opaque);
    add(5, 8, 60, 60, Kind::Keyed);
    add(9, 12, 32, 32, Kind::Shadow);
    add(13, 13, 6, 6, Kind::Keyed);
    // Each fighter type takes three numbers: its shadow, then its two frames. Type 14 has its
    // shadow at 14 and its frames at 15 and 16.
    for (const int type : {14, 17, 20, 23, 26}) {
      add(type, type, 32, 32, Kind::Shadow);
      add(type + 1, type + 2, 64, 64, Kind::Keyed);
    }
    add(29, 31, 64, 64, Kind::Keyed);
    add(32, 36, 32, 32, Kind::Keyed);
    add(37, 38, 6, 6, Kind::Keyed);
    add(40, 47, 64, 64, Kind::Keyed);
    add(49, 50, 201, 40, Kind::Keyed);
    add(51, 51, 160, 480, Kind::Opaque);
    add(52, 52, 4, 25, Kind::Opaque);
    add(53, 53, 346, 357, Kind::Keyed);
    add(54, 54, 340, 194, Kind::Keyed);
    add(55, 57, 90, 98, Kind::Keyed);
    add(60, 69, 16, 16, Kind::Opaque);
    add(70, 72, 247, 61, Kind::Keyed);
    add(75, 75, 340, 194, Kind::Keyed);
    return e;
  }();
  return entries;
}

const Entry* FindEntry(int number) {
  for (const Entry& e : Catalogue())
    if (e.number == number) return &e;
  // Numbers the catalogue skips, such as 39 or 48, give null.
  return nullptr;
}

// These ranges must agree with Catalogue. When a number is added or moved, change both; main
// compares the size of each result with its entry through Check.
Image MakePicture(int n) {
  if (n >= 1 && n <= 4) return FramePiece(n);
  if (n >= 5 && n <= 8) return Helicopter(n - 4, false);
  if (n >= 9 && n <= 12) return Helicopter(n - 8, true);
  if (n == 13) return PlayerBullet();
  if (n >= 14 && n <= 28) {
    // Integer division rounds down to the first number of the group of three. For n 22, (22 - 14)
    // / 3 * 3 is 6, so type is 20 and the frame is 22 - 20 - 1 = 1.
    const int type = 14 + (n - 14) / 3 * 3;
    return n == type ? FighterShadow(type) : Fighter(type, n - type - 1);
  }
  if (n >= 29 && n <= 31) return Ship(n);
  if (n >= 32 && n <= 36) return Tank(n);
  if (n == 37 || n == 38) return Shot(n);
  if (n >= 40 && n <= 47) return Explosion(n);
  if (n == 49 || n == 50) return Banner(n);
  if (n == 51) return SidePanel();
  if (n == 52) return GaugeMarker();
  if (n == 53) return CreditsPage();
  if (n == 54) return TitleLogo();
  if (n >= 55 && n <= 57) return Fortress(n - 55);
  if (n >= 60 && n <= 69) return Digit(n - 60);
  if (n >= 70 && n <= 72) return Warship(n - 70);
  if (n == 75) return VictoryPage();
  // An unknown number gives an empty picture of size 0 by 0.
  return {};
}

}  // namespace art

namespace {

// The rules every picture of a kind keeps; a painter that breaks one is a bug here,
// so the file is not written.
bool Check(const art::Entry& e, const art::Image& img) {
  if (img.width != e.width || img.height != e.height) {
    std::fprintf(stderr, "picture %d: %dx%d, want %dx%d\n", e.number, img.width, img.height,
                 e.width, e.height);
    return false;
  }
  for (const art::Rgb& p : img.pixels) {
    const bool magenta = p == art::kMagenta;
    // Opaque pictures may hold no magenta, since magenta marks what is seen through; shadows may
    // hold only magenta and black. Keyed pictures may hold any colour, so only their size is
    // tested.
    if ((e.kind == art::Kind::Opaque && magenta) ||
        (e.kind == art::Kind::Shadow && !magenta && !(p == art::kBlack))) {
      std::fprintf(stderr, "picture %d: a pixel breaks its kind\n", e.number);
      return false;
    }
  }
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: gen_pictures [--out DIR] [--contact-sheet FILE.png] "
               "[--mock-frame FILE.png]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "assets", sheet, mock;
  for (int i = 1; i < argc; ++i) {
    // An option given as the last argument has no value to take, so it falls through to the usage
    // message like an unknown one.
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--out") && hasValue) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--contact-sheet") && hasValue) {
      sheet = argv[++i];
    } else if (!std::strcmp(argv[i], "--mock-frame") && hasValue) {
      mock = argv[++i];
    } else {
      return Usage();
    }
  }

  // Asking for either sheet replaces the normal run: no catalogue picture is drawn, and out is
  // handed over as the assets directory.
  if (!sheet.empty() || !mock.empty()) {
    bool ok = true;
    // The call stands to the left of ok, so it runs whatever ok holds; a failed contact sheet does
    // not keep the mock frame from being attempted.
    if (!sheet.empty()) ok = art::WriteContactSheet(out, sheet) && ok;
    if (!mock.empty()) ok = art::WriteMockFrame(out, mock) && ok;
    return ok ? 0 : 1;
  }

  std::filesystem::create_directories(out);
  int failures = 0;
  for (const art::Entry& e : art::Catalogue()) {
    const art::Image img = art::MakePicture(e.number);
    char name[32];
    std::snprintf(name, sizeof name, "/picture_%02d.bmp", e.number);
    // Check comes first, so a picture that breaks its rules is neither encoded nor written. The
    // loop goes on to the remaining pictures, and a single failure is enough to make the exit code
    // 1.
    if (!Check(e, img) || !art::WriteFile(out + name, art::EncodeBmp(img))) {
      std::fprintf(stderr, "picture %d not written\n", e.number);
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
