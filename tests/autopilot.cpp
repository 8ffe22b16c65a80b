#include "tests/autopilot.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <initializer_list>

#include "game/game_state.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

namespace {

constexpr int kHorizon = 64;  // frames looked ahead
constexpr int kKeyFire = 57, kKeyUp = 200, kKeyLeft = 203, kKeyRight = 205, kKeyDown = 208;
constexpr int kFieldLow = 32, kFieldHigh = 448;
constexpr int kPlayerLowestY = 382;
// Close calls the pilot keeps clear of when it can, and the least it accepts.
constexpr int kWideMargin = 7, kNarrowMargin = 2;
constexpr int kBulletSpeed = 4;
constexpr int kGunLookAhead = 24;  // frames ahead in which the pilot keeps clear of guns

Autopilot::Shape MakeShape(std::initializer_list<int> pictures, int margin) {
  Autopilot::Shape s;
  int w = 0, h = 0;
  std::vector<int> from, to;
  for (const int n : pictures) {
    const core::Picture* p = core::FindPicture(n);
    if (p == nullptr) continue;
    if (w == 0) {
      w = p->width;
      h = p->height;
      from.assign(static_cast<std::size_t>(h), INT_MAX);
      to.assign(static_cast<std::size_t>(h), INT_MIN);
    }
    for (int y = 0; y < std::min(h, p->height); ++y) {
      for (int x = 0; x < std::min(w, p->width); ++x) {
        if (p->pixels[static_cast<std::size_t>(y * p->width + x)] == p->key) continue;
        from[static_cast<std::size_t>(y)] = std::min(from[static_cast<std::size_t>(y)], x);
        to[static_cast<std::size_t>(y)] = std::max(to[static_cast<std::size_t>(y)], x);
      }
    }
  }
  s.left = -margin;
  s.top = -margin;
  s.width = w + 2 * margin;
  s.height = h + 2 * margin;
  s.from.assign(static_cast<std::size_t>(s.height), INT_MAX);
  s.to.assign(static_cast<std::size_t>(s.height), INT_MIN);
  for (int row = 0; row < s.height; ++row) {
    const int y = row - margin;
    for (int y2 = std::max(0, y - margin); y2 <= std::min(h - 1, y + margin); ++y2) {
      if (from[static_cast<std::size_t>(y2)] > to[static_cast<std::size_t>(y2)]) continue;
      s.from[static_cast<std::size_t>(row)] = std::min(s.from[static_cast<std::size_t>(row)], from[static_cast<std::size_t>(y2)] - margin);
      s.to[static_cast<std::size_t>(row)] = std::max(s.to[static_cast<std::size_t>(row)], to[static_cast<std::size_t>(y2)] + margin);
    }
  }
  return s;
}

// Whether shape a with its picture's corner at (ax, ay) touches shape b at (bx, by).
bool Touch(const Autopilot::Shape& a, int ax, int ay, const Autopilot::Shape& b, int bx, int by) {
  const int top = std::max(ay + a.top, by + b.top);
  const int bottom = std::min(ay + a.top + a.height, by + b.top + b.height);
  if (top >= bottom) return false;
  if (ax + a.left >= bx + b.left + b.width || bx + b.left >= ax + a.left + a.width) return false;
  for (int y = top; y < bottom; ++y) {
    const auto ra = static_cast<std::size_t>(y - ay - a.top), rb = static_cast<std::size_t>(y - by - b.top);
    if (a.from[ra] > a.to[ra] || b.from[rb] > b.to[rb]) continue;
    if (ax + a.from[ra] <= bx + b.to[rb] && bx + b.from[rb] <= ax + a.to[ra]) return true;
  }
  return false;
}

struct Shapes {
  Autopilot::Shape wideBody, narrowBody, shot[2], aircraft[27], bullet;
};

const Shapes& SeenShapes() {
  static const Shapes shapes = [] {
    Shapes s;
    s.wideBody = MakeShape({5, 6, 7, 8}, kWideMargin);
    s.narrowBody = MakeShape({5, 6, 7, 8}, kNarrowMargin);
    s.shot[0] = MakeShape({37}, 0);
    s.shot[1] = MakeShape({38}, 0);
    for (const int type : {14, 17, 20, 23, 26}) s.aircraft[type] = MakeShape({type + 1, type + 2}, 0);
    s.bullet = MakeShape({13}, 0);
    return s;
  }();
  return shapes;
}

bool Visible(int x, int y, int size) {
  return x + size > kFieldLow && x < kFieldHigh && y + size > kFieldLow && y < kFieldHigh;
}

bool TakesPart(const Enemy& e) { return e.active == 1 && game.scrollRow > e.appearRow; }

// The player's corner after `frames` frames of holding (dirX, dirY) for the first
// `hold` of them, inside the box the helicopter is kept in.
void PlayerAt(int frames, int dirX, int dirY, int hold, int* x, int* y) {
  const int steps = std::min(frames, hold) * game.playerSpeed;
  *x = std::clamp(game.playerX + dirX * steps, 32, 386);
  *y = std::clamp(game.playerY + dirY * steps, 100, kPlayerLowestY);
}

}  // namespace

Autopilot::Autopilot(int reactionFrames) : reaction_(reactionFrames) {}

void Autopilot::ReleaseAll() {
  for (const int code : {kKeyFire, kKeyUp, kKeyLeft, kKeyRight, kKeyDown}) headless::SetKeyDown(code, false);
}

// What is on the field now and where it will be in the frames ahead if it keeps its
// course. A shot is matched with one seen a frame earlier one step back along its
// course, which tells how long it has been on the screen.
void Autopilot::Look() {
  const Shapes& shapes = SeenShapes();
  std::vector<SeenShot> now;
  threats_.clear();
  if (ListItemCount(game.enemyShots) > 0) {
    RewindList(game.enemyShots);
    while (auto* s = static_cast<EnemyShot*>(AdvanceList(game.enemyShots))) {
      SeenShot seen{s->x, s->y, s->dx, s->dy, 0};
      for (const SeenShot& before : shots_) {
        if (before.x + before.dx == s->x && before.y + before.dy == s->y && before.dx == s->dx &&
            before.dy == s->dy) {
          seen.age = before.age + 1;
          break;
        }
      }
      now.push_back(seen);
      if (seen.age < reaction_) continue;
      Threat t{&shapes.shot[s->kind == 1 ? 1 : 0], {}, {}, kHorizon + 1};
      for (int ahead = 1; ahead <= kHorizon; ++ahead) {
        // Drawn and tested where it stands, then moved.
        const int x = s->x + s->dx * (ahead - 1), y = s->y + s->dy * (ahead - 1);
        if (t.gone > kHorizon && (x < 24 || x > 448 || y < 24 || y > 448)) t.gone = ahead;
        t.xs.push_back(x);
        t.ys.push_back(y);
      }
      threats_.push_back(std::move(t));
    }
  }
  shots_ = std::move(now);

  // The terrain's rhythm: the next frame scrolls when the last one did not.
  const int phase = game.scrollTick == 1 ? 1 : 0;
  struct Flying {
    int x, y;
  };
  std::vector<Flying> bullets;
  for (int slot = 1; slot <= std::min(game.bulletSlotCount, 10); ++slot) {
    const PlayerBullet& b = game.playerBullets[slot];
    if (b.active == 1) bullets.push_back({b.x, b.y});
  }
  std::vector<bool> spent(bullets.size(), false);
  guns_.clear();
  RewindList(game.enemies);
  const void* wave = AdvanceList(game.enemies);
  if (wave != waveSeen_) {
    hitsSeen_.clear();
    lastHitPoints_.clear();
    waveSeen_ = wave;
  }
  RewindList(game.enemies);
  while (auto* e = static_cast<Enemy*>(AdvanceList(game.enemies))) {
    if (!TakesPart(*e) || !Visible(e->x, e->y, e->type > 31 ? 32 : 64)) continue;
    // Every enemy in sight may still have shots: the pilot keeps out of the reach of
    // a pair fired too close to see it coming.
    const int offset = e->type > 31 ? 16 : 32;
    Gun gun{{}, {}, e->dy + 2, 1 + e->dy};
    for (int ahead = 1; ahead <= kGunLookAhead; ++ahead) {
      const int scrolls = (ahead + phase) / 2;
      const bool aircraft = e->type < 27;
      gun.xs.push_back(e->x + offset + e->dx * (aircraft ? ahead : scrolls));
      gun.ys.push_back(e->y + offset + (aircraft ? e->dy * ahead + scrolls : (e->dy + 1) * scrolls));
    }
    guns_.push_back(std::move(gun));
    if (e->type >= 27) continue;
    Threat t{&shapes.aircraft[e->type], {}, {}, kHorizon + 1};
    for (int ahead = 1; ahead <= kHorizon; ++ahead) {
      const int x = e->x + e->dx * ahead, y = e->y + e->dy * ahead + (ahead + phase) / 2;
      if (t.gone > kHorizon && (y > 448 || x < -40 || x > 456)) t.gone = ahead;
      t.xs.push_back(x);
      t.ys.push_back(y);
    }
    // The pilot's own bullets already on their way to it end the threat: one in the
    // first two stages, where every aircraft falls to a single hit, and in the third,
    // where some take two, one more than it has already seen it survive.
    const auto last = lastHitPoints_.find(e);
    if (last != lastHitPoints_.end() && e->hitPoints < last->second) hitsSeen_[e] += last->second - e->hitPoints;
    lastHitPoints_[e] = e->hitPoints;
    int needed = std::max(1, (game.playerSpeed == 2 ? 2 : 1) - hitsSeen_[e]);
    for (std::size_t k = 0; k < bullets.size() && t.gone > 1 && needed > 0; ++k) {
      if (spent[k]) continue;
      for (int ahead = 1; ahead < t.gone; ++ahead) {
        const int by = bullets[k].y - kBulletSpeed * ahead;
        if (by < 30) break;
        if (Touch(shapes.bullet, bullets[k].x, by, *t.shape, t.xs[static_cast<std::size_t>(ahead - 1)],
                  t.ys[static_cast<std::size_t>(ahead - 1)])) {
          spent[k] = true;
          if (--needed == 0) t.gone = ahead + 1;
          break;
        }
      }
    }
    threats_.push_back(std::move(t));
  }
}

// The first frame ahead in which the body touches a threat along the plan, or
// kHorizon + 1 when it keeps clear of all of them.
int Autopilot::FirstContact(int dirX, int dirY, int holdFrames, const Shape& body) const {
  for (int ahead = 1; ahead <= kHorizon; ++ahead) {
    int px, py;
    PlayerAt(ahead, dirX, dirY, holdFrames, &px, &py);
    for (const Threat& t : threats_) {
      if (ahead >= t.gone) continue;
      const auto i = static_cast<std::size_t>(ahead - 1);
      if (Touch(body, px, py, *t.shape, t.xs[i], t.ys[i])) return ahead;
    }
  }
  return kHorizon + 1;
}

// How many times over the next frames the plan takes the body where a pair fired at
// that moment would arrive before the pilot could react.
int Autopilot::Exposure(int dirX, int dirY, int holdFrames) const {
  int exposure = 0;
  for (int ahead = 1; ahead <= kGunLookAhead; ++ahead) {
    int px, py;
    PlayerAt(ahead, dirX, dirY, holdFrames, &px, &py);
    const auto i = static_cast<std::size_t>(ahead - 1);
    for (const Gun& g : guns_) {
      const int gx = g.xs[i], gy = g.ys[i];
      if (gx <= kFieldLow || gx >= 416 + 32 || gy <= kFieldLow || gy >= 416 + 32) continue;
      const int spread = reaction_ + 32;
      if (std::abs(px + 30 - gx) > spread) continue;
      const bool below = py + 30 >= gy;
      const int reach = (below ? g.fall : g.climb) * reaction_ + 36;
      if (below ? py + 4 < gy + reach : py + 56 > gy - reach) ++exposure;
    }
  }
  return exposure;
}

// The x the helicopter's middle should come to: under the fought boss, else under
// the enemy nearest to coming down on it, aimed where the bullets will meet it.
int Autopilot::Target() const {
  const int centre = game.playerX + 30;
  if (game.activeBoss > 0) {
    const BossRecord& b = game.bosses[game.activeBoss];
    if (game.activeBoss == 3) return std::clamp(centre, b.x + 40, b.x + 207);
    return b.x + 45;
  }
  int best = -1;
  double bestScore = -1e9;
  RewindList(game.enemies);
  while (auto* e = static_cast<Enemy*>(AdvanceList(game.enemies))) {
    if (!TakesPart(*e)) continue;
    const int size = e->type > 31 ? 32 : 64;
    if (!Visible(e->x, e->y, size) || e->y + size / 2 > game.playerY) continue;
    const int travel = (game.playerY + 20 - (e->y + size / 2)) / kBulletSpeed;
    const int moves = e->type < 27 ? travel : travel / 2;
    const int x = e->x + size / 2 + e->dx * moves;
    if (x < 50 || x > 430) continue;
    const double score = e->y - 0.6 * std::abs(x - centre);
    if (score > bestScore) {
      bestScore = score;
      best = x;
    }
  }
  return best < 0 ? centre : best;
}

void Autopilot::Steer() {
  headless::SetKeyDown(kKeyFire, true);
  Look();
  const Shapes& shapes = SeenShapes();
  const int target = Target();
  int bestX = 0, bestY = 0;
  long bestKey = LONG_MIN;
  for (int dirY = -1; dirY <= 1; ++dirY) {
    for (int dirX = -1; dirX <= 1; ++dirX) {
      for (const int hold : {kHorizon, 24, 8}) {
        if (dirX == 0 && dirY == 0 && hold != kHorizon) continue;
        const int narrow = FirstContact(dirX, dirY, hold, shapes.narrowBody);
        const int wide = narrow <= kHorizon ? narrow : FirstContact(dirX, dirY, hold, shapes.wideBody);
        const int exposure = Exposure(dirX, dirY, hold);
        int px, py;
        PlayerAt(std::min(hold, 12), dirX, dirY, hold, &px, &py);
        const int cost = std::abs(px + 30 - target) + std::abs(py - (kPlayerLowestY - 12)) / 4;
        const long key = ((static_cast<long>(narrow) * 1000 - exposure) * 100 + wide) * 100000 - cost;
        if (key > bestKey) {
          bestKey = key;
          bestX = dirX;
          bestY = dirY;
        }
      }
    }
  }
  headless::SetKeyDown(kKeyLeft, bestX < 0);
  headless::SetKeyDown(kKeyRight, bestX > 0);
  headless::SetKeyDown(kKeyUp, bestY < 0);
  headless::SetKeyDown(kKeyDown, bestY > 0);
}
