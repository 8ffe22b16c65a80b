// The game's catalogue: the numbers of the built-in pictures and sounds, the music
// pieces, the keys the game reads and the ranges of the enemy types. Every call that
// draws, plays or reads a key names its number here. The pictures and sounds
// themselves are embedded by the build from assets/ (picture_NN.bmp, sound_N.wav).
#pragma once

#include <cstddef>

struct AssetFile {
  const unsigned char* data;  // nullptr when the number holds nothing
  std::size_t size;
};

AssetFile PictureFile(int number);
AssetFile SoundFile(int number);

// ---- Pictures --------------------------------------------------------------------
constexpr int kTileStripPicture = 0;  // tile t at x = (t - 1) * 32
constexpr int kFrameTopPicture = 1;
constexpr int kFrameBottomPicture = 2;
constexpr int kFrameLeftPicture = 3;
constexpr int kFrameRightPicture = 4;
constexpr int kPlayerPictureBase = 4;        // + playerFrame (1..4): pictures 5..8
constexpr int kPlayerShadowPictureBase = 8;  // + playerFrame (1..4): pictures 9..12
constexpr int kPlayerFrameCount = 4;
constexpr int kBulletPicture = 13;
// An aircraft's shadow is the picture of its type, its body type + enemyAnimFrame
// (1 or 2); a ship's or a tank's body is the picture of its type.
constexpr int kShotPictureBase = 37;       // + kind: 37 surface units and bosses, 38 aircraft
constexpr int kExplosionPictureBase = 39;  // + frame (1..8): pictures 40..47
constexpr int kExplosionFrameCount = 8;
constexpr int kGetReadyPicture = 49;
constexpr int kGameOverPicture = 50;
constexpr int kSidePanelPicture = 51;
constexpr int kGaugeMarkerPicture = 52;
constexpr int kCreditsPicture = 53;
constexpr int kLogoPicture = 54;
constexpr int kFortressPicture = 55;   // bosses 1 and 2: intact 55, damaged 56, wreck 57
constexpr int kDigitPictureBase = 60;  // + digit (0..9): pictures 60..69
constexpr int kWarshipPicture = 70;    // boss 3: intact 70, damaged 71, wreck 72
constexpr int kVictoryPicture = 75;
constexpr int kScreenshotPicture = 200;  // made while running, never drawn

// ---- Sound effects ---------------------------------------------------------------
constexpr int kEnemyHitSound = 0;         // a bullet hits an enemy; an aircraft rams
constexpr int kGunSound = 1;              // the player fires a bullet
constexpr int kHitSound = 2;              // a hit that destroys nothing; victory explosions
constexpr int kEnemyFireSound = 3;        // an enemy or a boss fires
constexpr int kPlayerDestroyedSound = 4;
constexpr int kBossDestroyedSound = 5;
constexpr int kGameLoopSound = 6;         // looped through a game
constexpr int kBossLoopSoundA = 7;        // the two loops of a boss fight
constexpr int kTitleMusicSound = 8;       // looped as the title music
constexpr int kBossLoopSoundB = 9;
constexpr int kSoundCount = 10;

// ---- Music pieces (there is no piece 2) ---------------------------------------------
constexpr int kStageMusic = 1;
constexpr int kVictoryMusic = 3;
constexpr const char* kStageMusicPath = "audio\\st01.mp3";
constexpr const char* kVictoryMusicPath = "audio\\st02.mp3";

// ---- Keys (scan codes) -------------------------------------------------------------
constexpr int kKeyEscape = 1;
constexpr int kKeyP = 25;  // the screenshot
constexpr int kKeyS = 31;  // starts a game, leaves the victory page
constexpr int kKeySpace = 57;
constexpr int kKeyF12 = 88;  // held: the credit line
constexpr int kKeyUp = 200;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyDown = 208;

// ---- Enemy types -------------------------------------------------------------------
// Aircraft (the types below kFirstSurfaceType), by heading.
constexpr int kFighterLeft = 14;
constexpr int kFighterDownLeft = 17;
constexpr int kFighterDown = 20;
constexpr int kFighterDownRight = 23;
constexpr int kFighterRight = 26;
// Surface units: ships 29..31, then tanks 32..36.
constexpr int kFirstSurfaceType = 27;
constexpr int kShipLeft = 29;
constexpr int kShipRight = 31;
constexpr int kFirstTankType = 32;
constexpr int kLastTankType = 36;

constexpr bool IsAircraftType(int type) { return type < kFirstSurfaceType; }
constexpr bool IsTankType(int type) { return type >= kFirstTankType; }
