// Whole frames of the real game on the headless backend: the busiest frame the level
// can make, a title frame, and start-up, beside the cost of copying one frame's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/data/level_data.h"
#include "game/game.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

namespace {

void Start() {
  headless::Reset();
  core::ShutdownCore();
  core::SeedRandom(3);
  RunStartup();
}

// Boss 3 over a full wave 3 with every enemy in the field, shots and explosions
// kept topped up, ten bullets flying.
void SetUpBusiestFrame() {
  Start();
  StartNewGame();
  game.damageX = 490;
  game.scrollRow = 370;
  game.bottomRowY = 416;
  game.scrollStep = 1;
  game.activeBoss = game.shownBoss = 3;
  game.bossTriggerCount = 2;
  game.bosses[3].x = 200;
  game.dataReadPointer = kEnemyWave3Start;
  ReadEnemyWave();
}

void TopUp(int round) {
  int i = 0;
  RewindList(game.enemies);
  while (auto* e = static_cast<Enemy*>(AdvanceList(game.enemies))) {
    e->active = 1;
    e->appearRow = 0;
    e->hitPoints = 1000;
    e->shots = 1000;
    if (e->y < 40 || e->y > 400 || e->x < 40 || e->x > 400) {
      e->x = 40 + (i * 37) % 360;
      e->y = 40 + (i * 53) % 340;
    }
    ++i;
  }
  while (ListItemCount(game.enemyShots) < 60) {
    auto* s = static_cast<EnemyShot*>(InsertListItem(game.enemyShots));
    const int k = ListItemCount(game.enemyShots) + round;
    *s = {40 + (k * 29) % 380, 40 + (k * 31) % 300, (k % 5) - 2, 1 + k % 2, k % 2};
  }
  while (ListItemCount(game.explosions) < 30) {
    const int k = ListItemCount(game.explosions) + round;
    AddExplosion(40 + (k * 41) % 360, 40 + (k * 23) % 360, 8, 4);
  }
  for (int slot = 1; slot <= 10; ++slot) {
    PlayerBullet& b = game.playerBullets[slot];
    if (!b.active) b = {60 + slot * 32, 100 + slot * 25, 4, 1};
  }
  // Far below the limit, so that no crossfire ends the game during the benchmark.
  game.damageX = -100000;
  game.bosses[3].hitPoints = 1000;
}

void BM_BusiestFrame(benchmark::State& state) {
  SetUpBusiestFrame();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TopUp(++round);
    state.ResumeTiming();
    RunFrame();
  }
  state.counters["enemies"] = ListItemCount(game.enemies);
  state.counters["shots"] = ListItemCount(game.enemyShots);
  state.counters["explosions"] = ListItemCount(game.explosions);
  state.counters["playing"] = game.titleMode == 0;
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond);

void BM_TitleFrame(benchmark::State& state) {
  Start();
  for (auto _ : state) RunFrame();
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

// The memory floor: writing and reading one frame's bytes once.
void BM_CopyOneFrame(benchmark::State& state) {
  std::vector<std::uint32_t> target(core::kScreenWidth * core::kScreenHeight);
  for (auto _ : state) {
    std::memcpy(target.data(), core::BackBuffer(), target.size() * 4);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyOneFrame)->Unit(benchmark::kMicrosecond);

// Start-up from the settings file to the first frame: loading and decoding every
// picture and sound, the tile map and the first wave.
void BM_Startup(benchmark::State& state) {
  for (auto _ : state) Start();
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

}  // namespace
