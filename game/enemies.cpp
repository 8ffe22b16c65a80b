// The enemy waves: aircraft, ships and tanks that enter on the scroll's script,
// drift with the terrain, ram the player, fire pairs of shots and take bullets.
#include "game/data/catalogue.h"
#include "game/game.h"
#include "game/shadow.h"
#include "game/sound_cues.h"

namespace {

constexpr int kRecordEnemy = 0;
constexpr int kRecordEndOfWave = 9;

constexpr int kFieldBottom = 448;
constexpr int kLeftExitX = -32;
constexpr int kRightExitX = 448;

// An enemy fires only from inside this square, 33..415 on each axis.
constexpr int kFireSquareLow = 32;
constexpr int kFireSquareHigh = 416;
// The one value of the fire draw that fires.
constexpr int kFiringDraw = 80;


bool IsAircraft(const Enemy& e) { return IsAircraftType(e.type); }
bool IsScrollFrame() { return game.scrollTick > 1; }

int BodyPicture(const Enemy& e) { return IsAircraft(e) ? e.type + game.enemyAnimFrame : e.type; }

bool TakesPart(const Enemy& e) { return game.scrollRow > e.appearRow && e.active == 1; }

// Only the types that fly or sail off sideways are tested; the others leave at the
// bottom however far they travel.
void SideExit(Enemy& e) {
  switch (e.type) {
    case kFighterLeft:
    case kFighterDownLeft:
    case kShipLeft:
      if (e.x < kLeftExitX) e.active = 0;
      break;
    case kFighterDownRight:
    case kFighterRight:
    case kShipRight:
      if (e.x > kRightExitX) e.active = 0;
      break;
    default:
      break;
  }
}

void RamTest(Enemy& e) {
  if (!SpritesOverlapPixelwise(kPlayerPictureBase + game.playerFrame, game.playerX, game.playerY,
                               BodyPicture(e), e.x, e.y)) {
    return;
  }
  PlaySound(kEnemyHitSound);
  game.collisionDamage += 20;
  AddExplosion(e.x, e.y, 8, 4);
  e.active = 0;
  AddExplosion(game.playerX, game.playerY, 4, 1);
}

// Aircraft move in every frame and cast a shadow; the shadow picture is the type.
void MoveAircraft(Enemy& e) {
  e.x += e.dx;
  e.y += e.dy;
  DrawShadow(e.type, e.x + 40, e.y + 50);
  DrawSpriteKeyed(BodyPicture(e), e.x, e.y);
  RamTest(e);
}

// Ships and tanks move along their course only when the terrain scrolls.
void MoveSurfaceUnit(Enemy& e) {
  if (IsScrollFrame()) {
    e.x += e.dx;
    e.y += e.dy;
  }
  DrawSpriteKeyed(e.type, e.x, e.y);
}

void SetFireSettings(const Enemy& e) {
  const bool aircraft = IsAircraft(e);
  game.enemyFireRange = aircraft ? 100 : 180;
  game.enemyShotKind = aircraft ? 1 : 0;
  game.enemyGunOffset = IsTankType(e.type) ? 16 : 32;
}

// Shots appended here are first handled by the shot step of the next frame.
void AppendShot(const Enemy& e, int dx, int dy) {
  auto* shot = static_cast<EnemyShot*>(InsertListItem(game.enemyShots));
  if (shot == nullptr) return;
  shot->x = e.x + game.enemyGunOffset;
  shot->y = e.y + game.enemyGunOffset;
  shot->dx = dx;
  shot->dy = dy;
  shot->kind = game.enemyShotKind;
}

// The draw is made inside the square whatever shots remain, so an enemy out of shots
// still takes its chance in every frame.
void Fire(Enemy& e) {
  if (e.x <= kFireSquareLow || e.x >= kFireSquareHigh) return;
  if (e.y <= kFireSquareLow || e.y >= kFireSquareHigh) return;
  const int draw = RandomInclusive(game.enemyFireRange);
  if (draw != kFiringDraw || e.shots <= 0) return;
  e.shots -= 1;
  PlaySound(kEnemyFireSound);
  if (game.playerY < e.y) {
    AppendShot(e, 1 - e.dx, -1 - e.dy);
    AppendShot(e, -1 - e.dx, -1 - e.dy);
  } else {
    AppendShot(e, e.dx - 1, e.dy + 2);
    AppendShot(e, e.dx + 1, e.dy + 2);
  }
}

// Every flying bullet is tested against the enemy, even after one has destroyed it,
// so a second bullet in the same frame still hits and scores.
void TakeBulletHits(Enemy& e) {
  const int picture = BodyPicture(e);
  for (int slot = 1; slot <= LastBulletSlot(); ++slot) {
    PlayerBullet& bullet = game.playerBullets[slot];
    if (bullet.active != 1) continue;
    game.enemyHitResult =
        SpritesOverlapPixelwise(kBulletPicture, bullet.x, bullet.y, picture, e.x, e.y);
    if (game.enemyHitResult == 0) continue;
    e.hitPoints -= 1;
    PlaySound(kEnemyHitSound);
    if (e.hitPoints == 0) {
      game.score += 5;
      bullet.active = 0;
      e.active = 0;
      AddExplosion(e.x, e.y, 8, 4);
    } else {
      PlaySound(kHitSound);
      game.score += 5;
      bullet.active = 0;
      AddExplosion(e.x, e.y, 4, 1);
    }
  }
}

// Only the guard and the bottom exit keep an enemy out of the later sub-steps: one
// that leaves sideways, rams or loses its last hit point goes on through the rest.
void UpdateEnemy(Enemy& e) {
  if (!TakesPart(e)) return;
  if (IsScrollFrame()) e.y += 1;
  if (e.y > kFieldBottom) {
    e.active = 0;
    return;
  }
  SideExit(e);
  if (IsAircraft(e)) {
    MoveAircraft(e);
  } else {
    MoveSurfaceUnit(e);
  }
  SetFireSettings(e);
  Fire(e);
  TakeBulletHits(e);
}

}  // namespace

// Replaces the enemies with the wave under dataReadPointer. A first value other than
// 0 or 9 is passed over by itself.
void ReadEnemyWave() {
  EmptyList(game.enemies);
  do {
    game.waveMarker = ReadLevelValue();
    if (game.waveMarker != kRecordEnemy) continue;
    auto* e = static_cast<Enemy*>(InsertListItem(game.enemies));
    if (e == nullptr) return;
    e->x = ReadLevelValue();
    e->y = ReadLevelValue();
    e->dx = ReadLevelValue();
    e->dy = ReadLevelValue();
    e->type = ReadLevelValue();
    e->hitPoints = ReadLevelValue();
    e->shots = ReadLevelValue();
    e->appearRow = ReadLevelValue();
    e->active = ReadLevelValue();
  } while (game.waveMarker != kRecordEndOfWave);
}

// Every aircraft shows the same propeller frame, which flips every second frame.
void TickEnemyAnimation() {
  game.enemyAnimTimer += 1;
  if (game.enemyAnimTimer > 1) {
    game.enemyAnimTimer = 0;
    game.enemyAnimFrame += 1;
    if (game.enemyAnimFrame > 2) game.enemyAnimFrame = 1;
  }
}

void UpdateEnemies() {
  game.collisionDamage = 0;
  RewindList(game.enemies);
  while (auto* e = static_cast<Enemy*>(AdvanceList(game.enemies))) UpdateEnemy(*e);
}
