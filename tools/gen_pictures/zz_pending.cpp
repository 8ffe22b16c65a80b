/*
 * Supplies flat single-colour pictures through one helper, grey for frame, panel, marker and
 * digits and magenta for the rest; FramePiece alone picks its size by number, 480x32 up to 2.
 */
#include "tools/gen_pictures/gen_pictures.h"
namespace art {
static Image Blank(int w, int h, Rgb c = {80, 80, 80}) { return Image(w, h, c); }
Image FramePiece(int n) { return n <= 2 ? Blank(480, 32) : Blank(32, 416); }
Image SidePanel() { return Blank(160, 480); }
Image GaugeMarker() { return Blank(4, 25); }
Image Digit(int) { return Blank(16, 16); }
Image Banner(int) { return Blank(201, 40, kMagenta); }
Image CreditsPage() { return Blank(346, 357, kMagenta); }
Image TitleLogo() { return Blank(340, 194, kMagenta); }
Image VictoryPage() { return Blank(340, 194, kMagenta); }
}
