// Explosions: short animations played once where something was hit or destroyed.
// They stay where they started; they neither scroll nor follow what exploded.
#include <algorithm>

#include "game/data/catalogue.h"
#include "game/game.h"

// Appends at the end of the list: every walk of it runs to its end, so the last
// explosion is always current here. Frames and ticks below 1 would leave an
// explosion that never ends, so both are held at least at 1.
void AddExplosion(int x, int y, int frames, int ticks) {
  auto* e = static_cast<Explosion*>(InsertListItem(game.explosions));
  if (e == nullptr) return;
  e->x = x;
  e->y = y;
  e->frame = std::max(frames, 1);
  e->frameTicks = std::max(ticks, 1);
  e->ticksLeft = e->frameTicks;
}

// Draws every explosion and ages it; one added with F frames of D ticks shows for
// F x D frames, from picture F + 39 down to 40, and is removed in its last one.
void UpdateExplosions() {
  if (ListItemCount(game.explosions) == 0) return;
  RewindList(game.explosions);
  while (auto* e = static_cast<Explosion*>(AdvanceList(game.explosions))) {
    DrawSpriteKeyed(kExplosionPictureBase + e->frame, e->x, e->y);
    e->ticksLeft -= 1;
    if (e->ticksLeft != 0) continue;
    e->ticksLeft = e->frameTicks;
    e->frame -= 1;
    if (e->frame == 0) RemoveCurrentItem(game.explosions);
  }
}
