// A scripted player for whole-game tests and the fairness measurement. It looks at
// the play field as a player would: the aircraft, ships, tanks, boss and shots that
// are drawn there, where they are drawn and which way they move, and its own
// bullets. It answers only with keys: fire held throughout, and in each frame the
// way to steer that keeps clear longest of everything it has seen coming, and among
// the ways that keep clear the one that brings it under its target. It knows nothing
// of the script ahead, of hidden counts (shots left, hit points) or of the random
// draws, and it takes a shot into account only once the shot has been on the
// screen for its reaction time.
#pragma once

#include <map>
#include <vector>

struct Enemy;

class Autopilot {
 public:
  // A fifth of a second: the time an attentive player takes to see a new shot and
  // start to move.
  static constexpr int kAttentiveReaction = 15;

  explicit Autopilot(int reactionFrames = kAttentiveReaction);

  // Looks at the field and sets the keys for the next frame.
  void Steer();
  void ReleaseAll();

  // A picture as the pilot sees it: for each row the span from its leftmost to its
  // rightmost opaque pixel, grown by a margin on every side.
  struct Shape {
    int left = 0, top = 0, width = 0, height = 0;  // box of the grown shape, from the corner
    std::vector<int> from, to;                     // per row of the box; from > to: empty row
  };

 private:
  struct SeenShot {
    int x, y, dx, dy, age;
  };
  struct Threat {
    const Shape* shape;
    std::vector<int> xs, ys;  // corner at each frame ahead, 1..horizon
    int gone;                 // frames ahead from which it no longer threatens
  };

  // A gun that may fire a pair at any moment: where it will stand, and how fast its
  // pairs fall or climb.
  struct Gun {
    std::vector<int> xs, ys;
    int fall, climb;
  };

  void Look();
  int Exposure(int dirX, int dirY, int holdFrames) const;
  int Target() const;
  int FirstContact(int dirX, int dirY, int holdFrames, const Shape& body) const;

  int reaction_;
  std::vector<SeenShot> shots_;
  std::vector<Threat> threats_;
  std::vector<Gun> guns_;
  // The hits the pilot has seen each aircraft take and survive, and the hit points
  // it last showed (a hit shows as a small explosion on it).
  std::map<const Enemy*, int> hitsSeen_;
  std::map<const Enemy*, int> lastHitPoints_;
  const void* waveSeen_ = nullptr;  // the first enemy of the wave those belong to
};
