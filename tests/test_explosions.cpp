#include <gtest/gtest.h>

#include <vector>

#include "tests/play_field.h"

namespace {

class Explosions : public PlayField {
 protected:
  // One explosion step over a black screen; the picture drawn at (x, y).
  int StepAndLook(int x, int y) {
    FillBackBuffer(0);
    UpdateExplosions();
    return PictureWithColour(Pixel(x, y));
  }
};

struct TimingCase {
  int frames, ticks;
  std::vector<int> shown;  // the picture of each frame, in order, until it is gone
};

std::vector<int> Repeat(std::initializer_list<int> pictures, int times) {
  std::vector<int> out;
  for (const int p : pictures) out.insert(out.end(), static_cast<std::size_t>(times), p);
  return out;
}

TEST_F(Explosions, EachPictureShowsForItsTicksAndTheLastOneEndsIt) {
  const TimingCase cases[] = {
      {4, 1, {43, 42, 41, 40}},
      {8, 10, Repeat({47, 46, 45, 44, 43, 42, 41, 40}, 10)},
      {8, 4, Repeat({47, 46, 45, 44, 43, 42, 41, 40}, 4)},
      {4, 6, Repeat({43, 42, 41, 40}, 6)},
      // Counts below 1 would never reach the end; they are held at one frame of one tick.
      {0, 0, {40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.ticks << " ticks");
    Quiet();
    AddExplosion(100, 120, c.frames, c.ticks);
    std::vector<int> shown;
    for (int frame = 0; frame < 200 && ListItemCount(game.explosions) > 0; ++frame) {
      shown.push_back(StepAndLook(130, 150));
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(StepAndLook(130, 150), 0) << "nothing is left to draw";
  }
}

// Explosions that end together are all removed, and the walk neither skips nor
// revisits the ones after them: each survivor ages by exactly one tick per step.
TEST_F(Explosions, SeveralEndingInOneStepLeaveTheRestAgedOnce) {
  const int xs[] = {40, 120, 200, 280, 360};
  AddExplosion(xs[0], 100, 4, 1);
  AddExplosion(xs[1], 100, 4, 1);
  AddExplosion(xs[2], 100, 8, 10);
  AddExplosion(xs[3], 100, 4, 1);
  AddExplosion(xs[4], 100, 4, 1);
  for (int step = 0; step < 3; ++step) StepAndLook(0, 0);

  FillBackBuffer(0);
  UpdateExplosions();
  for (const int x : xs) {
    EXPECT_EQ(PictureWithColour(Pixel(x + 10, 110)), x == xs[2] ? 47 : 40) << "at x " << x;
  }
  const auto left = ListRecords<Explosion>(game.explosions);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].x, xs[2]);
  EXPECT_EQ(left[0].frame, 8);
  EXPECT_EQ(left[0].ticksLeft, 6);

  // New explosions still go to the end of the list after such a walk.
  AddExplosion(300, 300, 4, 1);
  const auto after = ListRecords<Explosion>(game.explosions);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1].x, 300);
}

TEST_F(Explosions, TheLaterOfTwoOverlappingExplosionsIsOnTop) {
  struct Case {
    int firstFrames, secondFrames, seen;
  };
  for (const Case c : {Case{8, 4, 43}, Case{4, 8, 47}}) {
    Quiet();
    AddExplosion(200, 200, c.firstFrames, 4);
    AddExplosion(200, 200, c.secondFrames, 4);
    EXPECT_EQ(StepAndLook(230, 230), c.seen);
  }
}

}  // namespace
