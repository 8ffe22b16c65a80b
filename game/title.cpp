// The flow around play: the title sequence with its pages, the start of a game with
// the S key, and the victory page at the level's end.
#include "game/data/catalogue.h"
#include "game/data/level_data.h"
#include "game/game.h"
#include "game/sound_cues.h"

namespace {

constexpr int kLogoPage = 0;
constexpr int kCreditsPage = 1;
constexpr int kGameOverPage = 2;

// The demo's pages change once the scroll is more than five rows past this row.
constexpr int kDemoPhaseStartRow = 15;
constexpr int kDemoStartRow = 5;

void ReadFirstWave() {
  game.dataReadPointer = kEnemyWave1Start;
  ReadEnemyWave();
}

void DrawTitlePage() {
  switch (game.titlePhase) {
    case kLogoPage:
      DrawSpriteKeyed(kLogoPicture, 70, 120);
      // The logo page takes away a boss left on the field by a game that ended in a fight.
      game.activeBoss = 0;
      game.shownBoss = 0;
      break;
    case kCreditsPage:
      DrawSpriteKeyed(kCreditsPicture, 64, 64);
      break;
    case kGameOverPage:
      DrawSpriteKeyed(kGameOverPicture, 140, 165);
      break;
    default:
      break;
  }
}

// The title music waits through the GAME OVER page for the first logo or credits page.
void StartTitleMusicWhenDue() {
  if (game.titleMusicPending == 0 || game.titlePhase == kGameOverPage) return;
  game.titleMusicPending = 0;
  LoopSound(kTitleMusicSound);
}

// The logo and credits pages alternate, and the GAME OVER page gives way to the logo
// page; each new page restarts the demo at row 5 with a fresh first wave.
void CyclePages() {
  if (game.scrollRow <= game.phaseStartRow + 5) return;
  game.titlePhase += 1;
  if (game.titlePhase > kCreditsPage) game.titlePhase = kLogoPage;
  game.phaseStartRow = kDemoPhaseStartRow;
  game.scrollRow = kDemoStartRow;
  ReadFirstWave();
}

}  // namespace

// Enters the title sequence with the player parked off screen. It also clears the quit
// request, both the launcher's leftover and one made in the frame that leaves the
// victory page.
void ResetGame() {
  ReadBossTable();
  game.titleMusicPending = 1;
  game.levelComplete = 0;
  game.activeBoss = 0;
  game.shownBoss = 0;
  game.scrollRow = kDemoStartRow;
  game.phaseStartRow = kDemoPhaseStartRow;
  // Above the gauge's end, so the damage step caps it there through the title sequence.
  game.damageX = 999;
  game.playerX = 640;
  game.playerY = 480;
  game.quitState = 0;
  game.titleMode = 1;
  ReadFirstWave();
}

// Stage 1 from scratch; the scroll's step within its row is left as the demo had it.
void StartNewGame() {
  StopSound(kTitleMusicSound);
  StartMusicPiece(kStageMusic);
  LoopSound(kGameLoopSound);
  ReadBossTable();
  game.activeBoss = 0;
  game.shownBoss = 0;
  game.gunToggle = 0;
  game.bulletSlotCount = 10;
  game.playerFrame = 1;
  game.playerAnimTimer = 1;
  game.playerX = 192;
  game.playerY = 360;
  game.playerSpeed = 1;
  game.damageX = 490;
  game.titleMode = 0;
  game.score = 0;
  game.scrollRow = 0;
  game.levelComplete = 0;
  ReadFirstWave();
  EmptyList(game.explosions);
  EmptyList(game.enemyShots);
}

// The page drawn is the one in force at the start of the step: a page change or a new
// game shows from the next frame.
void UpdateTitleSequence() {
  DrawTitlePage();
  StartTitleMusicWhenDue();
  if (WasKeyReleased(kKeyS)) {
    StartNewGame();
    return;
  }
  CyclePages();
}

// Shown over a game still in play, with explosions at random; S returns to the title.
void UpdateVictoryPage() {
  DrawSpriteKeyed(kVictoryPicture, 70, 100);
  if (RandomInclusive(30) == 20) {
    PlaySound(kHitSound);
    const int x = RandomInclusive(380) + 32;
    const int y = RandomInclusive(200) + 32;
    AddExplosion(x, y, 8, 4);
  }
  if (WasKeyReleased(kKeyS)) {
    StopMusicPiece(kStageMusic);
    StopMusicPiece(kVictoryMusic);
    StopSound(kGameLoopSound);
    ResetGame();
  }
}
