// The main routine: the start-up stages in their order, then one pass of the frame
// loop per displayed frame. The order of the steps decides what covers what on the
// screen and what each step sees of the others' work in the same frame.
#include "game/data/catalogue.h"
#include "game/game.h"

namespace {

void CreateCollections() {
  game.playerBullets =
      static_cast<PlayerBullet*>(AllocateTable(kBulletTableSize, sizeof(PlayerBullet)));
  game.enemies = CreateLinkedList(sizeof(Enemy));
  game.enemyAnimFrame = 1;
  game.explosions = CreateLinkedList(sizeof(Explosion));
  game.enemyShots = CreateLinkedList(sizeof(EnemyShot));
  game.bosses = static_cast<BossRecord*>(AllocateTable(kBossTableSize, sizeof(BossRecord)));
}

[[noreturn]] void FailCheck(const char* message) {
  ShowModalMessage("Error", message, kMessageIconError);
  EndProgram();
}

void QuitCheck() {
  if (game.quitState != 0) {
    SaveSettings();
    EndProgram();
  }
}

// A close request goes on without the 1 ms sleep.
void WindowEvent() {
  if (PollAppEvent() == kEventClose) {
    game.quitState = 2;
  } else {
    SleepMilliseconds(1);
  }
}

void KeyboardAndEscape() {
  PollKeyboard();
  if (WasKeyReleased(kKeyEscape)) game.quitState = 2;
}

// The back buffer holds this pass's complete frame here; the pass is not presented.
void ScreenshotKey() {
  if (WasKeyReleased(kKeyP)) {
    CaptureScreenToSprite(kScreenshotPicture, 0, 0, 640, 480, kNoFlags);
    SaveSpriteAsBmp(kScreenshotPicture, "screenshot.bmp");
    EndProgram();
  }
}

}  // namespace

// The platform checks, each failure ending the program after its message.
void InitPlatform() {
  if (game.useAudio) {
    if (!InitMusicPlayback() || !InitSoundOutput()) FailCheck("Failed to Initialize Sound Environment");
  }
  if (!InitSpriteSystem() || !InitKeyboardInput()) FailCheck("Failed to Initialize DirectX 7 or later");
  if (game.useJoystick) {
    game.joystickIndex = InitJoystickInput();
    if (game.joystickIndex == 0) FailCheck("Failed to Initialize Joystick");
    game.joystickIndex -= 1;
  }
  if (game.useHardwareShadows) {
    if (!InitSprite3DSystem()) FailCheck("Failed to Initialize 3D Hardware");
  }
  if (game.useWindow) {
    game.windowHandle = OpenAppWindow(0, 0, 0, 640, 480, "Talvenor", kWindowFixedDialog);
    if (!OpenScreenInWindow(game.windowHandle, 0, 0, 640, 480, 0, 0, 0)) {
      FailCheck("Failed to open DirectX Window");
    }
  } else if (!OpenFullScreenDisplay(640, 480, 32, "Talvenor") &&
             !OpenFullScreenDisplay(640, 480, 24, "Talvenor") &&
             !OpenFullScreenDisplay(640, 480, 16, "Talvenor")) {
    FailCheck("Failed to open Fullscreen, try Window Mode.");
  }
}

void RunStartup() {
  ClearGameState();
  game.scrollStep = 0;
  game.scrollRow = 0;
  game.bottomRowY = 416;
  game.scrollTick = 0;
  game.startDirectory = AppendCurrentDirectory();
  CreateCollections();
  LoadSettings();
  RunLauncher();
  InitPlatform();
  SetFramePacing(75);
  LoadAssets();
  ReadTileMap();
  ResetGame();
}

// Every picture covers what was drawn before it, so the order of the drawing steps is
// the order of the layers, from the terrain up to the credit line.
void RunFrame() {
  QuitCheck();
  if (game.useWindow) WindowEvent();
  KeyboardAndEscape();
  if (game.titleMode == 0) UpdatePlayer();
  AdvanceScroll();
  DrawTerrain();
  if (BossShown()) UpdateBoss();
  UpdateEnemyShots();
  MovePlayerBullets();
  TickEnemyAnimation();
  UpdateEnemies();
  // One test: a game started by the title step shows its player from the next frame.
  if (game.titleMode == 0) {
    DrawPlayer();
  } else {
    UpdateTitleSequence();
  }
  if (game.levelComplete == 1) UpdateVictoryPage();
  UpdateExplosions();
  DrawFrameAndPanel();
  ComputeProgress();
  ApplyDamage();
  if (game.scrollRow < 5) DrawGetReady();
  DrawGaugeMarkers();
  DrawScores();
  if (IsKeyDown(kKeyF12)) DrawCreditLine();
  if (game.scrollTick > 1) ResetScrollTick();
  ScreenshotKey();
  PresentFrame();
}
