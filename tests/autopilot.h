// A scripted player for whole-game tests and benchmarks: it looks at the field as a
// player would (enemies, bosses and shots where they are drawn) and answers with the
// keys a player would press: fire held, steer under the nearest target, and sidestep
// shots that would reach the helicopter.
#pragma once

#include <cstdlib>
#include <limits>

#include "game/game_state.h"
#include "platform/headless/headless.h"

class Autopilot {
 public:
  // Sets the keys for the next frame.
  void Steer() {
    headless::SetKeyDown(57, true);  // fire held throughout
    const int centre = game.playerX + 30;
    int targetX = TargetX();
    int dodge = DodgeDirection();
    bool left = false, right = false;
    if (dodge != 0) {
      left = dodge < 0;
      right = dodge > 0;
    } else if (targetX >= 0) {
      left = targetX < centre - 2;
      right = targetX > centre + 2;
    }
    headless::SetKeyDown(203, left);
    headless::SetKeyDown(205, right);
    // Keep low in the field: the most time to see shots coming.
    headless::SetKeyDown(208, game.playerY < 382);
    headless::SetKeyDown(200, false);
  }

  void ReleaseAll() {
    for (int code : {57, 200, 203, 205, 208}) headless::SetKeyDown(code, false);
  }

 private:
  // The x centre of the target to fly under: the fought boss, else the lowest enemy
  // in the field; -1 when there is none.
  static int TargetX() {
    if (game.activeBoss > 0) {
      const BossRecord& b = game.bosses[game.activeBoss];
      if (game.activeBoss == 3) return b.x + 123;
      return b.x + 45;
    }
    int best = -1, bestY = std::numeric_limits<int>::min();
    RewindList(game.enemies);
    while (auto* e = static_cast<Enemy*>(AdvanceList(game.enemies))) {
      if (e->active != 1 || game.scrollRow <= e->appearRow) continue;
      const int size = e->type > 31 ? 32 : 64;
      if (e->x + size < 40 || e->x > 440 || e->y < 0 || e->y > game.playerY - 20) continue;
      if (e->y > bestY) {
        bestY = e->y;
        best = e->x + size / 2;
      }
    }
    return best;
  }

  // -1 or +1 to step away from the nearest shot or aircraft that will reach the
  // helicopter's body within the next frames; 0 when none threatens.
  static int DodgeDirection() {
    const int px = game.playerX, py = game.playerY;
    int threat = 0, nearest = std::numeric_limits<int>::max();
    auto consider = [&](int x, int y, int w, int h, int dx, int dy, int horizon, bool drifts) {
      for (int t = 0; t < horizon && t < nearest; ++t) {
        const int ox = x + dx * t, oy = y + dy * t + (drifts ? t / 2 : 0);
        if (ox + w > px + 8 && ox < px + 52 && oy + h > py + 6 && oy < py + 54) {
          nearest = t;
          threat = (ox + w / 2 < px + 30) ? +1 : -1;
          return;
        }
      }
    };
    if (ListItemCount(game.enemyShots) > 0) {
      RewindList(game.enemyShots);
      while (auto* s = static_cast<EnemyShot*>(AdvanceList(game.enemyShots))) {
        consider(s->x, s->y, 6, 6, s->dx, s->dy, 45, false);
      }
    }
    RewindList(game.enemies);
    while (auto* e = static_cast<Enemy*>(AdvanceList(game.enemies))) {
      if (e->active != 1 || game.scrollRow <= e->appearRow || e->type > 26) continue;
      consider(e->x + 6, e->y + 6, 52, 52, e->dx, e->dy, 60, true);
    }
    if (threat > 0 && px >= 380) threat = -1;
    if (threat < 0 && px <= 36) threat = +1;
    return threat;
  }
};
