// The main routine: the start-up stages in their order, then one pass of the frame
// loop per displayed frame. The order of the steps decides what covers what on the
// screen and what each step sees of the others' work in the same frame.
#include "game/game.h"

namespace {

void CreateCollections() {
  game.playerBullets = static_cast<PlayerBullet*>(AllocateTable(11, sizeof(PlayerBullet)));
  game.enemies = CreateLinkedList(sizeof(Enemy));
  game.enemyAnimFrame = 1;
  game.explosions = CreateLinkedList(sizeof(Explosion));
  game.enemyShots = CreateLinkedList(sizeof(EnemyShot));
  game.bosses = static_cast<BossRecord*>(AllocateTable(4, sizeof(BossRecord)));
}

[[noreturn]] void FailCheck(const char* message) {
  ShowModalMessage("Error", message, 16);
  EndProgram();
}

// The game window: fixed size, caption bar with the window menu and close box only,
// centred on the desktop.
constexpr std::uint32_t kGameWindowStyle = 0xC80001;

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
  if (WasKeyReleased(1)) game.quitState = 2;
}

bool BossShown() { return game.shownBoss > 0 && game.bosses[game.shownBoss].y < 500; }

// The back buffer holds this pass's complete frame here; the pass is not presented.
void ScreenshotKey() {
  if (WasKeyReleased(25)) {
    CaptureScreenToSprite(200, 0, 0, 640, 480, 0);
    SaveSpriteAsBmp(200, "screenshot.bmp");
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
    game.windowHandle = OpenAppWindow(0, 0, 0, 640, 480, "Talvenor", kGameWindowStyle);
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
  ClearGameState();                                       // S0
  game.scrollStep = 0;                                    // S1
  game.scrollRow = 0;
  game.bottomRowY = 416;
  game.scrollTick = 0;
  game.startDirectory = AppendCurrentDirectory();
  CreateCollections();                                    // S2
  LoadSettings();                                         // S3
  RunLauncher();                                          // S4
  InitPlatform();                                         // S5
  SetFramePacing(75);                                     // S6
  LoadAssets();                                           // S7
  ReadTileMap();                                          // S8
  ResetGame();                                            // S9
}

void RunFrame() {
  QuitCheck();                                            // L0
  if (game.useWindow) WindowEvent();                      // L1
  KeyboardAndEscape();                                    // L2
  if (game.titleMode == 0) UpdatePlayer();                // L3-L5
  AdvanceScroll();                                        // L6
  DrawTerrain();                                          // L7
  if (BossShown()) UpdateBoss();                          // L8
  UpdateEnemyShots();                                     // L9
  MovePlayerBullets();                                    // L10
  TickEnemyAnimation();                                   // L11
  UpdateEnemies();                                        // L12
  if (game.titleMode == 0) {                              // one test for L13 and L14
    DrawPlayer();                                         // L13
  } else {
    UpdateTitleSequence();                                // L14
  }
  if (game.levelComplete == 1) UpdateVictoryPage();       // L15
  UpdateExplosions();                                     // L16
  DrawFrameAndPanel();                                    // L17
  ComputeProgress();                                      // L18
  ApplyDamage();                                          // L19
  if (game.scrollRow < 5) DrawGetReady();                 // L20
  DrawGaugeMarkers();                                     // L21
  DrawScores();                                           // L22
  if (IsKeyDown(88)) DrawCreditLine();                    // L23
  if (game.scrollTick > 1) ResetScrollTick();             // L24
  ScreenshotKey();                                        // L25
  PresentFrame();                                         // L26
}
