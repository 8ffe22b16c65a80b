// The three bosses that close the stages: their records, the boss step of every frame
// (sounds, motion, drawing, bullet hits, fire) and the stage change that a
// destruction brings.
#include "game/data/catalogue.h"
#include "game/data/level_data.h"
#include "game/game.h"
#include "game/sound_cues.h"

namespace {

BossRecord& FoughtBoss() { return game.bosses[game.activeBoss]; }

// While the fight is new: the stage music gives way to the two boss loops. The count
// stays 1 for two frames, so both loops start twice, the second time from the top.
void StartBossSounds() {
  if (game.bossTriggerCount != 1) return;
  StopMusicPiece(kStageMusic);
  StopMusicPiece(kVictoryMusic);
  LoopSound(kBossLoopSoundA);
  LoopSound(kBossLoopSoundB);
}

void DriftSideways(BossRecord& boss) {
  game.bossDriftRoll = RandomInclusive(15);
  if (game.bossDriftRoll == 10) boss.x += 1;
  if (game.bossDriftRoll == 5) boss.x -= 1;
}

// Bosses 1 and 2 swing between y 63 and 201; boss 2 enters above y 64, so it goes at
// two pixels a move from its second move on. Boss 3 glides in from the right and
// stops at x 99. Each move also restores the ordinary chance of fire.
void FollowPattern(BossRecord& boss) {
  switch (game.activeBoss) {
    case 1:
      game.bossFireRange = 20;
      if (boss.y > 200) boss.dy = -1;
      if (boss.y < 64) boss.dy = 1;
      break;
    case 2:
      game.bossFireRange = 20;
      if (boss.y > 200) boss.dy = -2;
      if (boss.y < 64) boss.dy = 2;
      break;
    case 3:
      game.bossFireRange = 10;
      if (boss.x < 100) boss.dx = 0;
      break;
    default:
      break;
  }
}

// The shown boss moves on every second boss step; only the boss being fought drifts
// and turns, so a sinking one goes straight on.
void MoveBoss() {
  game.bossTick += 1;
  if (game.bossTick <= 1) return;
  game.bossTick = 0;
  BossRecord& shown = game.bosses[game.shownBoss];
  shown.x += shown.dx;
  shown.y += shown.dy;
  if (game.activeBoss == 0) return;
  BossRecord& boss = FoughtBoss();
  if (game.activeBoss == 1 || game.activeBoss == 2) DriftSideways(boss);
  FollowPattern(boss);
}

void DrawBoss() {
  const BossRecord& shown = game.bosses[game.shownBoss];
  DrawSpriteKeyed(shown.sprite, shown.x, shown.y);
}

// Sideways shots (-2 or 2) stay level; the others go 1 or 2 pixels sideways at random.
void AimBossShot(EnemyShot& shot, int direction) {
  switch (direction) {
    case 0:
      shot.dx = -2;
      shot.dy = 0;
      break;
    case 1:
      shot.dx = -(RandomInclusive(1) + 1);
      shot.dy = 2;
      break;
    case 2:
      shot.dx = 0;
      shot.dy = 2;
      break;
    case 3:
      shot.dx = RandomInclusive(1) + 1;
      shot.dy = 2;
      break;
    case 4:
      shot.dx = 2;
      shot.dy = 0;
      break;
    case 5:
      shot.dx = -(RandomInclusive(1) + 1);
      shot.dy = -2;
      break;
    default:
      shot.dx = RandomInclusive(1) + 1;
      shot.dy = -2;
      break;
  }
}

bool InFiringWindow(const BossRecord& boss) {
  return boss.x >= 65 && boss.x <= 287 && boss.y >= -15 && boss.y <= 199;
}

// A shot raises the chance of another until the next move; the smaller bound also
// keeps bosses 1 and 2 to the five downward and sideways directions.
void FireAtRandom() {
  const BossRecord& boss = FoughtBoss();
  if (!InFiringWindow(boss)) return;
  if (RandomInclusive(game.bossFireRange) != game.bossFireRange) return;
  PlaySound(kEnemyFireSound);
  auto* shot = static_cast<EnemyShot*>(InsertListItem(game.enemyShots));
  if (shot == nullptr) return;
  if (game.activeBoss == 3) {
    game.bossFireRange = 6;
    shot->x = boss.x + RandomInclusive(2 * boss.centreX);
  } else {
    game.bossFireRange = 4;
    shot->x = boss.x + boss.centreX;
  }
  shot->y = boss.y + boss.centreY;
  shot->kind = 0;
  AimBossShot(*shot, RandomInclusive(game.bossFireRange));
}

// The next stage: the player's speed, the guns, the enemies and the music. After the
// last boss the guns fall silent and the old enemies stay for the final run.
void ChangeStage(int destroyedBoss) {
  switch (destroyedBoss) {
    case 1:
      game.playerSpeed = 1;
      game.bulletSlotCount = 10;
      game.dataReadPointer = kEnemyWave2Start;
      ReadEnemyWave();
      StartMusicPiece(kStageMusic);
      break;
    case 2:
      game.playerSpeed = 2;
      game.bulletSlotCount = 10;
      game.dataReadPointer = kEnemyWave3Start;
      ReadEnemyWave();
      StartMusicPiece(kStageMusic);
      break;
    case 3:
      game.playerSpeed = 1;
      game.bulletSlotCount = 0;
      StartMusicPiece(kVictoryMusic);
      break;
    default:
      break;
  }
}

// The fatal hit: four large explosions about the boss's centre, the wreck picture
// sinking straight down, and the scroll let go one pixel past the boss row so that
// the same row does not start the fight again.
void DestroyBoss(PlayerBullet& bullet) {
  BossRecord& boss = FoughtBoss();
  StopSound(kBossLoopSoundA);
  StopSound(kBossLoopSoundB);
  PlaySound(kBossDestroyedSound);
  game.score += game.activeBoss * 250;
  const int cx = boss.centreX;
  const int cy = boss.centreY;
  AddExplosion(boss.x + cx, boss.y + cy, 8, 10);
  AddExplosion(boss.x + cx - cx / 2, boss.y + cy, 8, 8);
  AddExplosion(boss.x + cx + cx / 2, boss.y + cy, 8, 6);
  AddExplosion(boss.x + cx, boss.y + cy + cy / 2, 8, 6);
  bullet.active = 0;
  boss.dx = 0;
  boss.dy = 1;
  boss.sprite += 1;
  ChangeStage(game.activeBoss);
  game.bossTriggerCount = 0;
  game.activeBoss = 0;
  game.bottomRowY += 1;
}

// Each flying bullet that meets an opaque pixel of the boss takes one hit point, in
// slot order. The boss was drawn before this, so a new picture shows from the next
// frame; once it is destroyed the later bullets fly on untouched.
void HitBossWithBullets() {
  for (int slot = 1; slot <= LastBulletSlot(); ++slot) {
    PlayerBullet& bullet = game.playerBullets[slot];
    if (bullet.active != 1) continue;
    BossRecord& boss = FoughtBoss();
    if (!SpritesOverlapPixelwise(kBulletPicture, bullet.x, bullet.y, boss.sprite, boss.x, boss.y)) {
      continue;
    }
    boss.hitPoints -= 1;
    if (boss.hitPoints == boss.damagedAt) boss.sprite += 1;
    if (boss.hitPoints != 0) {
      PlaySound(kHitSound);
      game.score += 5;
      bullet.active = 0;
      AddExplosion(bullet.x - 32, bullet.y - 32, 4, 1);
      continue;
    }
    DestroyBoss(bullet);
    return;
  }
}

}  // namespace

// A sinking boss is left alone once it is this far down, well behind the bottom frame.
bool BossShown() {
  constexpr int kGoneY = 500;
  return game.shownBoss >= 1 && game.shownBoss <= kLastBoss &&
         game.bosses[game.shownBoss].y < kGoneY;
}

// The boss table holds each record's hit points before the point at which the damaged
// picture takes over, the other way round from the record itself.
void ReadBossTable() {
  game.dataReadPointer = kBossTableStart;
  for (int n = 1; n <= kLastBoss; ++n) {
    BossRecord& boss = game.bosses[n];
    boss.x = ReadLevelValue();
    boss.y = ReadLevelValue();
    boss.dx = ReadLevelValue();
    boss.dy = ReadLevelValue();
    boss.hitPoints = ReadLevelValue();
    boss.damagedAt = ReadLevelValue();
    boss.centreX = ReadLevelValue();
    boss.centreY = ReadLevelValue();
    boss.sprite = ReadLevelValue();
  }
}

// Drawn over the terrain and under everything else; the hits come after the drawing
// and the fire after the hits, so a boss destroyed in this frame fires nothing.
void UpdateBoss() {
  StartBossSounds();
  MoveBoss();
  DrawBoss();
  if (game.activeBoss == 0) return;
  HitBossWithBullets();
  if (game.activeBoss != 0) FireAtRandom();
}
