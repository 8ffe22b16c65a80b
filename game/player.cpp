// The player's helicopter: steering, the two guns and their bullets, the animated
// body with its shadow, and the damage that ends in its destruction.
#include <algorithm>

#include "game/data/catalogue.h"
#include "game/game.h"
#include "game/shadow.h"
#include "game/sound_cues.h"

namespace {

// The 60x60 body stays inside the play field and never rises above y 100.
constexpr int kTopY = 100;
constexpr int kBottomY = 382;
constexpr int kLeftX = 32;
constexpr int kRightX = 386;

// The fire control is sampled once every 8 playing frames.
constexpr int kFireInterval = 8;
constexpr int kLeftGunOffset = 24;
constexpr int kRightGunOffset = 34;
constexpr int kBulletSpeed = 4;
// A bullet above this line is spent; it still shows once, under the top frame piece.
constexpr int kBulletTopY = 30;

// Damage is counted as the x of the damage gauge's marker; past its end the player
// is destroyed.
constexpr int kDamageLimit = 625;

constexpr int kParkedX = 640;
constexpr int kParkedY = 480;

void SteerByJoystick() {
  game.joystickReadIndex = PollJoystick(game.joystickIndex) ? game.joystickIndex : -1;
  if (game.joystickReadIndex < 0) return;
  const int dx = JoystickDirectionX(game.joystickReadIndex);
  const int dy = JoystickDirectionY(game.joystickReadIndex);
  if (dx == -1) game.playerX -= game.playerSpeed;
  if (dx == 1) game.playerX += game.playerSpeed;
  if (dy == -1) game.playerY -= game.playerSpeed;
  if (dy == 1) game.playerY += game.playerSpeed;
}

// Each key acts on its own, so opposite keys cancel and diagonals move both axes.
void SteerByKeys() {
  if (IsKeyDown(kKeyLeft)) game.playerX -= game.playerSpeed;
  if (IsKeyDown(kKeyRight)) game.playerX += game.playerSpeed;
  if (IsKeyDown(kKeyUp)) game.playerY -= game.playerSpeed;
  if (IsKeyDown(kKeyDown)) game.playerY += game.playerSpeed;
}

void ClampPlayer() {
  if (game.playerY > kBottomY) game.playerY = kBottomY;
  if (game.playerY < kTopY) game.playerY = kTopY;
  if (game.playerX < kLeftX) game.playerX = kLeftX;
  if (game.playerX > kRightX) game.playerX = kRightX;
}

// After a failed joystick poll no button is read, so the sample finds fire released.
int SampleFireControl() {
  if (game.useJoystick) {
    return game.joystickReadIndex >= 0 ? IsJoystickButtonDown(game.joystickReadIndex, 1) : 0;
  }
  return IsKeyDown(kKeySpace);
}

PlayerBullet* FirstFreeBullet() {
  for (int slot = 1; slot <= LastBulletSlot(); ++slot) {
    if (game.playerBullets[slot].active == 0) return &game.playerBullets[slot];
  }
  return nullptr;
}

// One sample fires at most one bullet, alternately from the left and the right gun;
// a sample that finds every slot busy leaves the alternation where it was.
void Fire() {
  game.fireTimer += 1;
  if (game.fireTimer <= kFireInterval) return;
  game.fireTimer = 1;
  game.fireHeld = SampleFireControl();
  if (!game.fireHeld) return;
  PlayerBullet* const bullet = FirstFreeBullet();
  if (bullet == nullptr) return;
  game.gunToggle += 1;
  PlaySound(kGunSound);
  if (game.gunToggle > 1) {
    game.gunToggle = 0;
    bullet->x = game.playerX + kRightGunOffset;
  } else {
    bullet->x = game.playerX + kLeftGunOffset;
  }
  bullet->active = 1;
  bullet->y = game.playerY + 20;
  bullet->speed = kBulletSpeed;
}

// The explosions are added after this frame's explosion step, so they first show in
// the next frame, when the player is already parked.
void DestroyPlayer() {
  AddExplosion(game.playerX - 2, game.playerY, 8, 10);
  AddExplosion(game.playerX + 2, game.playerY + 16, 8, 8);
  game.titleMode = 1;
  game.playerX = kParkedX;
  game.playerY = kParkedY;
  StopMusicPiece(kStageMusic);
  StopMusicPiece(kVictoryMusic);
  StopSound(kBossLoopSoundA);
  StopSound(kBossLoopSoundB);
  StopSound(kGameLoopSound);
  PlaySound(kPlayerDestroyedSound);
  // The boss that was fought sinks out of the field instead of fighting on.
  if (game.activeBoss >= 1 && game.activeBoss <= kLastBoss) game.bosses[game.activeBoss].dy = 1;
  game.bossTriggerCount = 0;
  game.activeBoss = 0;
  // One pixel on, the boss row's trigger no longer matches and the scroll resumes.
  game.bottomRowY += 1;
  game.phaseStartRow = game.scrollRow;
  game.titlePhase = 2;
  game.titleMusicPending = 1;
}

}  // namespace

int LastBulletSlot() { return std::min(game.bulletSlotCount, kLastBulletSlot); }

void UpdatePlayer() {
  if (game.useJoystick) {
    SteerByJoystick();
  } else {
    SteerByKeys();
  }
  ClampPlayer();
  Fire();
}

// Bullets in flight move in every frame, title frames included; slots above
// bulletSlotCount stand where they are, unseen.
void MovePlayerBullets() {
  for (int slot = 1; slot <= LastBulletSlot(); ++slot) {
    PlayerBullet& bullet = game.playerBullets[slot];
    if (bullet.active != 1) continue;
    bullet.y -= bullet.speed;
    if (bullet.y < kBulletTopY) bullet.active = 0;
    DrawSpriteKeyed(kBulletPicture, bullet.x, bullet.y);
  }
}

// The body changes every second frame, through frames 1 to 4, over its shadow.
void DrawPlayer() {
  game.playerAnimTimer += 1;
  if (game.playerAnimTimer > 2) {
    game.playerAnimTimer = 1;
    game.playerFrame += 1;
    if (game.playerFrame > kPlayerFrameCount) game.playerFrame = 1;
  }
  DrawShadow(kPlayerShadowPictureBase + game.playerFrame, game.playerX + 40, game.playerY + 50);
  DrawSpriteKeyed(kPlayerPictureBase + game.playerFrame, game.playerX, game.playerY);
}

// In the title sequence the cap is all that happens: nobody is there to destroy.
void ApplyDamage() {
  game.damageX += game.collisionDamage;
  if (game.damageX > kDamageLimit) {
    game.damageX = kDamageLimit;
    if (game.titleMode == 0) DestroyPlayer();
  }
}
