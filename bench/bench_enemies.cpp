// The enemy step at its heaviest: the largest wave (139 enemies) all taking part,
// spread over the play field, with ten bullets in flight among them.
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"
#include "tests/bmp_fixture.h"

namespace {

constexpr int kWaveSize = 139;
constexpr int kTypes[] = {14, 17, 20, 23, 26, 29, 30, 31, 32, 33, 34, 35, 36};

// Solid stand-ins for any enemy or bullet picture the build does not hold yet.
void EnsurePictures() {
  SetSpriteColorKey(-1, kMagenta);
  auto ensure = [](int n, int size, std::uint32_t colour, int mode = 0) {
    if (core::FindPicture(n) != nullptr) return;
    LoadSolidPicture(n, size, size, colour, mode);
    if (mode == 4) MakeSprite3D(n, n);
  };
  ensure(13, 6, PackRgb(255, 255, 255));
  for (const int n : {14, 17, 20, 23, 26}) {
    ensure(n, 32, PackRgb(0, 0, 0), 4);
    ensure(n + 1, 64, PackRgb(40, 90, 40));
    ensure(n + 2, 64, PackRgb(40, 90, 40));
  }
  for (int n = 29; n <= 31; ++n) ensure(n, 64, PackRgb(120, 120, 120));
  for (int n = 32; n <= 36; ++n) ensure(n, 32, PackRgb(200, 180, 120));
}

bool StartGame() {
  headless::Reset();
  core::SeedRandom(1);
  try {
    RunStartup();
  } catch (const headless::ProgramEnded&) {
    return false;
  }
  EnsurePictures();
  game.useAudio = 0;  // the headless sound log would grow with every hit
  game.titleMode = 0;
  game.scrollRow = 300;
  game.scrollTick = 1;  // no drift: the wave stays where it is laid out
  game.playerX = 640;
  game.playerY = 480;
  game.bulletSlotCount = 10;
  EmptyList(game.enemies);
  for (int i = 0; i < kWaveSize; ++i) {
    auto* e = static_cast<Enemy*>(InsertListItem(game.enemies));
    e->x = 40 + (i % 12) * 32;
    e->y = 40 + (i / 12) * 32;
    e->type = kTypes[i % 13];
    e->hitPoints = 1 << 30;  // hits never finish an enemy during the run
    e->appearRow = 242;
    e->active = 1;
  }
  return true;
}

void ArmBullets() {
  for (int slot = 1; slot <= 10; ++slot) {
    game.playerBullets[slot] = PlayerBullet{50 + slot * 36, 60 + slot * 34, 4, 1};
  }
}

void BM_UpdateEnemiesFullWave(benchmark::State& state) {
  if (!StartGame()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    // Bullets that hit are spent; they are put back so every step tests ten.
    ArmBullets();
    UpdateEnemies();
    EmptyList(game.explosions);
  }
  state.SetItemsProcessed(state.iterations() * kWaveSize);
}
BENCHMARK(BM_UpdateEnemiesFullWave)->Unit(benchmark::kMicrosecond);

}  // namespace
