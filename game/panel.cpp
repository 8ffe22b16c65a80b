// What lies around and over the play field: the frame, the side panel, the GET READY
// banner, the gauge markers, the score rows and the credit line.
#include <string>

#include "game/data/catalogue.h"
#include "game/game.h"

namespace {

constexpr int kDigitWidth = 16;
constexpr int kDigitsLeft = 512;
constexpr int kScoreRowY = 204;
constexpr int kHiScoreRowY = 399;
constexpr int kDigitCount = 6;

constexpr const char* kCreditText =
    "Talvenor (c) 2026 the Talvenor team - thank you for flying with us!";

// Draws digitText one digit picture after another, the most significant first.
void DrawDigitRow(int y) {
  game.digitX = kDigitsLeft;
  for (int i = 1; i <= TextLength(game.digitText); ++i) {
    const int digit = TextToInteger(TextSlice(game.digitText, i, 1));
    DrawSpriteOpaque(kDigitPictureBase + digit, game.digitX, y);
    game.digitX += kDigitWidth;
  }
}

}  // namespace

// The five pieces together cover the whole screen outside the play field, cutting off
// whatever was drawn beyond its edges.
void DrawFrameAndPanel() {
  DrawSpriteOpaque(kSidePanelPicture, 480, 0);
  DrawSpriteOpaque(kFrameTopPicture, 0, 0);
  DrawSpriteOpaque(kFrameBottomPicture, 0, 448);
  DrawSpriteOpaque(kFrameLeftPicture, 0, 32);
  DrawSpriteOpaque(kFrameRightPicture, 448, 32);
}

// A game starts at row 0 and the title demo runs from row 5, so the banner belongs to
// the first rows of a game.
void DrawGetReady() {
  DrawSpriteKeyed(kGetReadyPicture, 140, 165);
}

void DrawGaugeMarkers() {
  DrawSpriteOpaque(kGaugeMarkerPicture, game.progressX, 248);
  DrawSpriteOpaque(kGaugeMarkerPicture, game.damageX, 281);
}

// The high score is raised before anything is drawn, so the frame in which the score
// passes it already shows both equal. Either row shows six digits, zeros in front;
// a longer number shows its last six.
void DrawScores() {
  if (game.score > game.hiScore) game.hiScore = game.score;
  game.scoreText = IntegerToText(game.score);
  const int length = TextLength(game.scoreText);
  if (length <= kDigitCount) {
    game.digitText = std::string(static_cast<std::size_t>(kDigitCount - length), '0') + game.scoreText;
  } else {
    game.digitText = TextTail(game.scoreText, kDigitCount);
  }
  DrawDigitRow(kScoreRowY);
  game.digitText = TextTail("000000" + IntegerToText(game.hiScore), kDigitCount);
  DrawDigitRow(kHiScoreRowY);
}

// The last drawing of the frame, white on a black band over the bottom tile row.
void DrawCreditLine() {
  if (BeginDrawingOn(BackBufferDrawingTarget())) {
    DrawTextAt(32, 416, kCreditText);
    FinishDrawing();
  }
}
