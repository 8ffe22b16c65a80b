// The game's whole state: the records and one set of named variables, every one 0
// (or empty) before the first start-up stage runs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

// The bullet table has 11 records and the boss table 4; slot 0 of each never takes part.
constexpr int kBulletTableSize = 11;
constexpr int kLastBulletSlot = kBulletTableSize - 1;
constexpr int kBossTableSize = 4;
constexpr int kLastBoss = kBossTableSize - 1;

struct PlayerBullet {
  std::int32_t x, y, speed, active;
};

struct Enemy {
  std::int32_t x, y, dx, dy, type, hitPoints, shots, appearRow, active;
};

struct EnemyShot {
  std::int32_t x, y, dx, dy, kind;
};

struct Explosion {
  std::int32_t x, y, frame, frameTicks, ticksLeft;
};

struct BossRecord {
  std::int32_t x, y, dx, dy, damagedAt, hitPoints, centreX, centreY, sprite;
};

struct GameState {
  // Main routine and frame loop
  std::int32_t quitState;
  Handle windowHandle;
  std::int32_t joystickIndex;

  // Collections, created once at start-up
  PlayerBullet* playerBullets;  // kBulletTableSize records, slots 1..bulletSlotCount used
  LinkedList* enemies;
  LinkedList* explosions;
  LinkedList* enemyShots;
  BossRecord* bosses;  // kBossTableSize records, 1..kLastBoss used

  // Level data, terrain and scrolling
  std::int32_t dataReadPointer;
  std::int32_t* tileGrid;  // 401 rows x 16 columns
  std::int32_t scrollStep;
  std::int32_t scrollRow;
  std::int32_t bottomRowY;
  std::int32_t scrollTick;
  std::int32_t levelComplete;
  std::int32_t progressX;
  float progressFraction;

  // Player
  std::int32_t playerX, playerY;
  std::int32_t playerSpeed;
  std::int32_t playerFrame;
  std::int32_t playerAnimTimer;
  std::int32_t fireTimer;
  std::int32_t fireHeld;
  std::int32_t bulletSlotCount;
  std::int32_t gunToggle;
  std::int32_t joystickReadIndex;
  std::int32_t damageX;
  std::int32_t collisionDamage;

  // Enemies
  std::int32_t enemyAnimFrame;
  std::int32_t enemyAnimTimer;
  std::int32_t enemyFireRange;
  std::int32_t enemyShotKind;
  std::int32_t enemyGunOffset;
  std::int32_t enemyHitResult;
  std::int32_t waveMarker;

  // Enemy shots
  std::int32_t shotHitResult;

  // Bosses
  std::int32_t activeBoss;
  std::int32_t shownBoss;
  std::int32_t bossTriggerCount;
  std::int32_t bossTick;
  std::int32_t bossDriftRoll;
  std::int32_t bossFireRange;

  // Frame, side panel and scores
  std::int32_t score;
  std::int32_t hiScore;
  std::string scoreText;
  std::string digitText;
  std::int32_t digitX;

  // Title sequence
  std::int32_t titleMode;
  std::int32_t titlePhase;
  std::int32_t titleMusicPending;
  std::int32_t phaseStartRow;

  // Settings and launcher
  std::int32_t useJoystick;
  std::int32_t useAudio;
  std::int32_t useHardwareShadows;
  std::int32_t useWindow;
  std::string startDirectory;
  std::int32_t launcherEvent;
};

extern GameState game;

// Every game variable back to 0 or empty, as at program start.
void ClearGameState();
