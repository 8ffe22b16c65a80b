// Shared helpers of the boss, panel and title tests: the game's lists as vectors, the
// level's waves as they are stored, sound calls since a mark, and solid test pictures.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "game/data/level_data.h"
#include "tests/bmp_fixture.h"
#include "tests/harness.h"

// Every record of a list, first to last. The walk leaves the last record current, as
// the game's own walks do, so the game's next insertion still goes at the end.
template <class Record>
std::vector<Record> Records(LinkedList* list) {
  std::vector<Record> out;
  RewindList(list);
  while (void* record = AdvanceList(list)) out.push_back(*static_cast<const Record*>(record));
  return out;
}

using EnemyValues = std::array<int, 9>;

inline EnemyValues ValuesOf(const Enemy& e) {
  return {e.x, e.y, e.dx, e.dy, e.type, e.hitPoints, e.shots, e.appearRow, e.active};
}

inline std::vector<EnemyValues> EnemiesOnList() {
  std::vector<EnemyValues> out;
  for (const Enemy& e : Records<Enemy>(game.enemies)) out.push_back(ValuesOf(e));
  return out;
}

// The enemies of the wave stored from start on, as a freshly read wave holds them.
inline std::vector<EnemyValues> StoredWave(int start) {
  std::vector<EnemyValues> out;
  for (int at = start; at + 9 < kLevelDataSize && LevelData[at] == 0; at += 10) {
    EnemyValues v{};
    for (int i = 0; i < 9; ++i) v[static_cast<std::size_t>(i)] = LevelData[at + 1 + i];
    out.push_back(v);
  }
  return out;
}

inline std::size_t AudioMark() { return headless::AudioLog().size(); }

inline std::vector<std::string> AudioSince(std::size_t mark) {
  const auto& log = headless::AudioLog();
  return {log.begin() + static_cast<std::ptrdiff_t>(std::min(mark, log.size())), log.end()};
}

inline int CountOf(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Whether the calls hold wanted in this order, other calls allowed in between.
inline bool InOrder(const std::vector<std::string>& calls, const std::vector<std::string>& wanted) {
  auto at = calls.begin();
  for (const std::string& call : wanted) {
    at = std::find(at, calls.end(), call);
    if (at == calls.end()) return false;
    ++at;
  }
  return true;
}

// A solid block of one colour under picture n, keyed on magenta like the built-in ones.
inline void LoadBlock(int n, int w, int h, std::uint32_t colour) {
  SetSpriteColorKey(-1, kMagenta);
  LoadSolidPicture(n, w, h, colour);
}

// Explosions drawn invisible, so that they cannot hide what a test looks at.
inline void HideExplosions() {
  for (int n = 40; n <= 47; ++n) LoadBlock(n, 64, 64, kMagenta);
}

// A game with no enemies and no shots about, so that nothing but the test touches the
// player or the sound log.
inline void StartQuietGame(GameHarness& run) {
  run.StartGame();
  EmptyList(game.enemies);
  EmptyList(game.enemyShots);
}

inline void PlaceBullet(int slot, int x, int y) { game.playerBullets[slot] = PlayerBullet{x, y, 4, 1}; }
