// How fair the level is, as the scripted player finds it: new games on the headless
// backend, one per seed, played without any help from the first frame until the
// victory page or the player's destruction. It prints, for each seed, how far the
// game got, where the player was destroyed and what hit it, and then how many games
// reached boss 1, boss 2, boss 3 and the victory page.
//
//   fairness [--seeds N] [--first SEED] [--jobs J] [--reaction FRAMES] [--hits]
//
// --hits lists every hit taken (row, boss, what hit). The games run in J processes
// at once; each game is the same for the same seed whatever J is.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/autopilot.h"
#include "tests/harness.h"

namespace {

struct Options {
  int seeds = 20;
  int first = 1;
  int jobs = 1;
  int reaction = Autopilot::kAttentiveReaction;
  bool hits = false;
};

// One game's course, as one line of text that a child process hands back.
struct Outcome {
  int seed = 0;
  int furthest = 0;  // 0 stage 1, 1..3 the boss reached, 4 the victory page
  int row = 0;       // where the game ended
  int boss = 0;      // the boss being fought at the end
  int shotHits = 0, rams = 0, damage = 0;
  std::string hitList;  // "row/boss/what" for each hit, comma separated
};

std::string Encode(const Outcome& o) {
  char head[160];
  std::snprintf(head, sizeof head, "%d %d %d %d %d %d %d ", o.seed, o.furthest, o.row, o.boss, o.shotHits,
                o.rams, o.damage);
  return head + (o.hitList.empty() ? std::string("-") : o.hitList) + "\n";
}

bool Decode(const std::string& line, Outcome* o) {
  char list[65536] = {};
  if (std::sscanf(line.c_str(), "%d %d %d %d %d %d %d %65535s", &o->seed, &o->furthest, &o->row, &o->boss,
                  &o->shotHits, &o->rams, &o->damage, list) != 8) {
    return false;
  }
  o->hitList = std::strcmp(list, "-") == 0 ? "" : list;
  return true;
}

// What hit the player in the frame just run: a ram, or the kind of the shots that
// were near enough before the frame and are gone after it.
std::string WhatHit(int ramDamage, const std::vector<EnemyShot>& before, int px, int py) {
  if (ramDamage > 0) return "ram";
  std::vector<EnemyShot> after;
  if (ListItemCount(game.enemyShots) > 0) {
    RewindList(game.enemyShots);
    while (auto* s = static_cast<EnemyShot*>(AdvanceList(game.enemyShots))) after.push_back(*s);
  }
  for (const EnemyShot& s : before) {
    const bool near = s.x > px - 8 && s.x < px + 62 && s.y > py - 8 && s.y < py + 62;
    bool gone = true;
    for (const EnemyShot& a : after) gone = gone && !(a.x == s.x + s.dx && a.y == s.y + s.dy);
    if (near && gone) return s.kind == 1 ? "air" : (game.activeBoss > 0 ? "boss" : "ground");
  }
  return "shot";
}

Outcome PlayOneGame(int seed, const Options& options) {
  Outcome o;
  o.seed = seed;
  GameHarness run({.useAudio = 0, .seed = static_cast<std::uint64_t>(seed)});
  run.Frames(40);
  run.StartGame();
  Autopilot pilot(options.reaction);
  for (int frame = 0; frame < 400 * 64 * 4; ++frame) {
    if (game.titleMode != 0 || game.levelComplete == 1) break;
    pilot.Steer();
    std::vector<EnemyShot> before;
    if (ListItemCount(game.enemyShots) > 0) {
      RewindList(game.enemyShots);
      while (auto* s = static_cast<EnemyShot*>(AdvanceList(game.enemyShots))) before.push_back(*s);
    }
    const int damage = game.damageX, row = game.scrollRow, boss = game.activeBoss;
    const int px = game.playerX, py = game.playerY;
    o.boss = boss;
    if (!run.Frame()) break;
    if (game.activeBoss > o.furthest) o.furthest = game.activeBoss;
    // The frame of the destruction parks the player; its damage is still counted.
    const int taken = game.damageX - damage + (game.titleMode != 0 ? 10 : 0);
    if (game.damageX > damage || game.titleMode != 0) {
      const std::string what = WhatHit(game.collisionDamage, before, px, py);
      if (what == "ram") {
        ++o.rams;
      } else {
        o.shotHits += std::max(1, taken / 10);
      }
      if (!o.hitList.empty()) o.hitList += ",";
      o.hitList += std::to_string(row) + "/" + std::to_string(boss) + "/" + what;
    }
  }
  if (game.levelComplete == 1 && game.titleMode == 0) o.furthest = 4;
  o.row = game.scrollRow;
  if (o.furthest == 4) o.boss = 0;
  o.damage = game.damageX;
  return o;
}

// Runs the seeds in up to options.jobs child processes at once.
std::vector<Outcome> PlayAll(const Options& options) {
  struct Child {
    pid_t pid;
    int pipe;
  };
  std::vector<Outcome> outcomes;
  std::vector<Child> running;
  auto collect = [&](const Child& child) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(child.pipe, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(child.pipe);
    waitpid(child.pid, nullptr, 0);
    Outcome o;
    if (Decode(text, &o)) outcomes.push_back(o);
  };
  for (int seed = options.first; seed < options.first + options.seeds; ++seed) {
    if (static_cast<int>(running.size()) >= options.jobs) {
      collect(running.front());
      running.erase(running.begin());
    }
    int fds[2];
    if (pipe(fds) != 0) return outcomes;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const std::string line = Encode(PlayOneGame(seed, options));
      if (write(fds[1], line.data(), line.size()) < 0) _exit(1);
      _exit(0);
    }
    close(fds[1]);
    running.push_back({pid, fds[0]});
  }
  for (const Child& child : running) collect(child);
  return outcomes;
}

const char* Furthest(int furthest) {
  static const char* const kNames[] = {"stage 1", "boss 1", "boss 2", "boss 3", "victory"};
  return kNames[furthest];
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (std::strcmp(argv[i], "--seeds") == 0 && more) {
      options.seeds = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--first") == 0 && more) {
      options.first = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--jobs") == 0 && more) {
      options.jobs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--reaction") == 0 && more) {
      options.reaction = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--hits") == 0) {
      options.hits = true;
    } else {
      std::fprintf(stderr, "usage: fairness [--seeds N] [--first SEED] [--jobs J] [--reaction FRAMES] [--hits]\n");
      return 2;
    }
  }
  std::vector<Outcome> outcomes = PlayAll(options);
  std::sort(outcomes.begin(), outcomes.end(), [](const Outcome& a, const Outcome& b) { return a.seed < b.seed; });
  int reached[5] = {};
  std::map<std::string, int> hitsBy;
  for (const Outcome& o : outcomes) {
    for (int k = 1; k <= o.furthest; ++k) ++reached[k];
    std::printf("seed %3d: %-7s", o.seed, Furthest(o.furthest));
    if (o.furthest < 4) {
      std::printf("  destroyed at row %3d%s", o.row, o.boss ? (" fighting boss " + std::to_string(o.boss)).c_str() : "");
    } else {
      std::printf("  damage %3d of 625    ", o.damage);
    }
    std::printf("  hits: %2d shots, %d rams\n", o.shotHits, o.rams);
    std::size_t start = 0;
    while (start < o.hitList.size()) {
      std::size_t end = o.hitList.find(',', start);
      if (end == std::string::npos) end = o.hitList.size();
      const std::string hit = o.hitList.substr(start, end - start);
      if (options.hits) std::printf("    hit at row/boss/by %s\n", hit.c_str());
      const std::size_t slash = hit.rfind('/');
      const int row = std::atoi(hit.c_str());
      char band[64];
      std::snprintf(band, sizeof band, "rows %3d-%3d %s", row / 10 * 10, row / 10 * 10 + 9,
                    hit.substr(slash + 1).c_str());
      ++hitsBy[band];
      start = end + 1;
    }
  }
  if (options.hits) {
    std::printf("hits over all games, by rows and what hit:\n");
    for (const auto& [band, n] : hitsBy) std::printf("  %s: %d\n", band.c_str(), n);
  }
  std::printf("%zu games, reaction %d frames: boss 1 %d, boss 2 %d, boss 3 %d, victory %d\n", outcomes.size(),
              options.reaction, reached[1], reached[2], reached[3], reached[4]);
  return 0;
}
