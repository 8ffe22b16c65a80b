// The shots of enemies and bosses: drawn, tested against the player, moved, and
// dropped when they hit or leave the field.
#include "game/data/catalogue.h"
#include "game/game.h"
#include "game/sound_cues.h"

namespace {

// A shot whose move ends on these lines stays; one beyond them is dropped.
constexpr int kFieldLow = 24;
constexpr int kFieldHigh = 448;

bool OutsideField(const EnemyShot& s) {
  return s.x < kFieldLow || s.x > kFieldHigh || s.y < kFieldLow || s.y > kFieldHigh;
}

}  // namespace

// A shot is tested where it was just drawn; one that hits is removed without moving,
// and ApplyDamage decides later in the frame whether the damage destroys the player.
void UpdateEnemyShots() {
  if (ListItemCount(game.enemyShots) == 0) return;
  RewindList(game.enemyShots);
  while (auto* s = static_cast<EnemyShot*>(AdvanceList(game.enemyShots))) {
    const int picture = kShotPictureBase + s->kind;
    DrawSpriteKeyed(picture, s->x, s->y);
    game.shotHitResult = SpritesOverlapPixelwise(
        picture, s->x, s->y, kPlayerPictureBase + game.playerFrame, game.playerX, game.playerY);
    if (game.shotHitResult != 0) {
      PlaySound(kHitSound);
      AddExplosion(game.playerX, game.playerY, 4, 1);
      game.damageX += 10;
      RemoveCurrentItem(game.enemyShots);
      continue;
    }
    s->x += s->dx;
    s->y += s->dy;
    if (OutsideField(*s)) RemoveCurrentItem(game.enemyShots);
  }
}
