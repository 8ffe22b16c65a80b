#include <gtest/gtest.h>

#include "tests/harness.h"

TEST(FrameLoop, StartsInTheTitleSequenceWithTheQuitCleared) {
  GameHarness run;
  ASSERT_FALSE(run.Ended());
  EXPECT_EQ(game.quitState, 0);
  EXPECT_EQ(game.scrollRow, 5);
}
