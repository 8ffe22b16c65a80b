// The built-in level: one block of signed 32-bit values read through one cursor.
#pragma once

#include <cstdint>

constexpr int kLevelDataSize = 8340;
constexpr int kTileMapStart = 0;
constexpr int kBossTableStart = 5213;
constexpr int kEnemyWave1Start = 5240;
constexpr int kEnemyWave2Start = 6020;
constexpr int kEnemyWave3Start = 6940;

constexpr int kMapRows = 401;
constexpr int kMapColumns = 13;
constexpr int kGridColumns = 16;

extern const std::int32_t LevelData[kLevelDataSize];
