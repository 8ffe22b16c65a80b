// The game's routines: the start-up stages, the frame steps and the few shared
// routines. Each lives in the file of its concern.
#pragma once

#include "game/game_state.h"

// main_loop.cpp: the start-up stages in their order and one pass of the frame loop.
void RunStartup();
void RunFrame();
void InitPlatform();

// terrain.cpp
void ReadTileMap();
void AdvanceScroll();
void DrawTerrain();
void ComputeProgress();
void ResetScrollTick();
std::int32_t ReadLevelValue();

// assets.cpp
void LoadAssets();

// player.cpp
void UpdatePlayer();
void MovePlayerBullets();
void DrawPlayer();
void ApplyDamage();
// The last bullet slot in use: bulletSlotCount, held within the table.
int LastBulletSlot();

// explosions.cpp
void AddExplosion(int x, int y, int frames, int ticks);
void UpdateExplosions();

// enemies.cpp
void ReadEnemyWave();
void TickEnemyAnimation();
void UpdateEnemies();

// enemy_shots.cpp
void UpdateEnemyShots();

// bosses.cpp: the boss-table read and the boss step, with its bullet hits and the
// stage change that a destruction brings.
void ReadBossTable();
// Whether a boss is on the field: one being fought, or one sinking away.
bool BossShown();
void UpdateBoss();

// panel.cpp
void DrawFrameAndPanel();
void DrawGetReady();
void DrawGaugeMarkers();
void DrawScores();
void DrawCreditLine();

// title.cpp
void ResetGame();
void StartNewGame();
void UpdateTitleSequence();
void UpdateVictoryPage();

// settings.cpp
void LoadSettings();
void RunLauncher();
void SaveSettings();
