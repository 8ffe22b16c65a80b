// The headless screen, keyboard, joystick and window events: as the tests script
// them, seen both by direct calls and through the real game loop.
#include <gtest/gtest.h>

#include <string>

#include "tests/harness.h"

namespace {

// The tests that use these options script their joysticks first and build the harness with
// resetPlatform false, so that the scripted devices are still there when the game starts.
HarnessOptions JoystickControl() {
  HarnessOptions options;
  options.useJoystick = 1;
  return options;
}

// Each row starts from a reset platform, scripts which screens exist, then tries the sprite
// system, the window and three full-screen depths in turn.
TEST(HeadlessScreen, OpensAsTheDevicesAllow) {
  struct Case {
    bool window, fullScreen;  // what SetScreenAvailable allows
    int sprites;              // InitSpriteSystem
    int windowed;             // OpenScreenInWindow with the game window's handle
    int depth32, depth24, depth16;
  };
  // Either kind of screen is enough for the sprite system; only the last row, with neither, gives
  // 0. Depth 24 is refused even where full screen is available, while 32 and 16 open.
  const Case cases[] = {
      {true, true, 1, 1, 1, 0, 1},
      {false, true, 1, 0, 1, 0, 1},
      {true, false, 1, 1, 0, 0, 0},
      {false, false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    headless::Reset();
    headless::SetScreenAvailable(c.window, c.fullScreen);
    const std::string name = std::to_string(c.window) + "/" + std::to_string(c.fullScreen);
    EXPECT_EQ(InitSpriteSystem(), c.sprites) << name;
    // Handle 0 names no window, so the call fails even in the rows that allow windows.
    EXPECT_EQ(OpenScreenInWindow(0, 0, 0, 640, 480, 0, 0, 0), 0) << name;
    EXPECT_EQ(OpenScreenInWindow(1, 0, 0, 640, 480, 0, 0, 0), c.windowed) << name;
    EXPECT_FALSE(headless::FullScreen()) << name;
    EXPECT_EQ(OpenFullScreenDisplay(640, 480, 32, "Talvenor"), c.depth32) << name;
    EXPECT_EQ(OpenFullScreenDisplay(640, 480, 24, "Talvenor"), c.depth24) << name;
    EXPECT_EQ(OpenFullScreenDisplay(640, 480, 16, "Talvenor"), c.depth16) << name;
    EXPECT_EQ(headless::FullScreen(), c.fullScreen) << name;
    // The 16-bit attempt comes last, so its depth replaces the 32 of the first successful call.
    // Where nothing opened, the depth stays 0.
    EXPECT_EQ(headless::FullScreenDepth(), c.fullScreen ? 16 : 0) << name;
  }
  // Without this the last row's missing screens would carry over to the next test.
  headless::Reset();
}

TEST(HeadlessScreen, NoScreenAtAllFailsTheSpriteCheck) {
  headless::Reset();
  headless::SetScreenAvailable(false, false);
  GameHarness run({}, /*resetPlatform=*/false);
  EXPECT_TRUE(run.Ended());
  // The size must be asserted, not just expected, because the next line reads entry 0.
  ASSERT_EQ(headless::MessageLog().size(), 1u);
  EXPECT_EQ(headless::MessageLog()[0], "Error|Failed to Initialize DirectX 7 or later|16");
}

TEST(HeadlessEvents, ACloseRequestIsReportedOnce) {
  headless::Reset();
  EXPECT_EQ(PollAppEvent(), 0);
  headless::RequestClose();
  headless::RequestClose();  // two requests before a poll are still one event
  EXPECT_EQ(PollAppEvent(), kEventClose);
  EXPECT_EQ(PollAppEvent(), 0);
}

// The test reads what the program left after its end; only Reset clears it.
TEST(HeadlessEnd, EndProgramKeepsTheFrameCountAndTheBackBuffer) {
  headless::Reset();
  PresentFrame();
  PresentFrame();
  // Written after the last present, so the value read after the end can only come from the back
  // buffer itself.
  core::BackBuffer()[5] = PackRgb(1, 2, 3);
  // The headless EndProgram throws instead of leaving the process, which lets the test go on and
  // look at the remaining state.
  EXPECT_THROW(EndProgram(), headless::ProgramEnded);
  EXPECT_EQ(headless::FramesPresented(), 2);
  EXPECT_EQ(core::BackBuffer()[5], PackRgb(1, 2, 3));
  // One input of each kind is set here, so that the checks after Reset would notice one that
  // survived.
  headless::SetKeyDown(57, true);
  headless::SetJoystickCount(1);
  headless::RequestClose();
  headless::Reset();
  EXPECT_EQ(headless::FramesPresented(), 0);
  EXPECT_EQ(PollAppEvent(), 0);
  // IsKeyDown answers from the last poll, so without a new poll its 0 would say nothing about the
  // scripted key.
  PollKeyboard();
  EXPECT_EQ(IsKeyDown(57), 0);
  EXPECT_EQ(InitJoystickInput(), 0);
}

TEST(HeadlessKeyboard, ScriptedKeysSteerThePlayer) {
  GameHarness run;
  run.StartGame();
  struct Case {
    int key;
    int dx, dy;
  };
  // The steps show what the codes do: 203 left, 205 right, 200 up and 208 down, one unit for a
  // frame, with y growing downwards.
  const Case cases[] = {{203, -1, 0}, {205, 1, 0}, {200, 0, -1}, {208, 0, 1}};
  for (const Case& c : cases) {
    // Read anew for each key, so each case measures its own single frame.
    const int x = game.playerX, y = game.playerY;
    run.Hold(c.key);
    run.Frame();
    run.Release(c.key);
    EXPECT_EQ(game.playerX - x, c.dx) << c.key;
    EXPECT_EQ(game.playerY - y, c.dy) << c.key;
  }
  const long presented = headless::FramesPresented();
  run.Frames(3);
  EXPECT_EQ(headless::FramesPresented(), presented + 3);
}

TEST(HeadlessKeyboard, FailedPollsSeeNoKeysAndInventNoRelease) {
  GameHarness run;
  run.StartGame();
  headless::FailKeyboardPolls(true);
  const int x = game.playerX;
  run.Hold(203);
  run.Hold(1);
  run.Frames(2);
  EXPECT_EQ(game.playerX, x);
  // The key goes up while polls still fail. The game has seen neither the hold nor the release, so
  // it must not take this for a key press that ended.
  run.Release(1);
  run.Frame();
  EXPECT_EQ(game.quitState, 0);  // Escape was never seen held
  // Key 203 is still held, so the first good poll moves the player one step at once. Key 1 is
  // already up and leaves quitState alone.
  headless::FailKeyboardPolls(false);
  run.Frame();
  EXPECT_EQ(game.playerX, x - 1);
  EXPECT_EQ(game.quitState, 0);
  headless::ReleaseAllKeys();
  run.Frame();
  EXPECT_EQ(game.playerX, x - 1);
}

TEST(HeadlessJoystick, TheLastJoystickFoundSteersAndFires) {
  headless::Reset();
  headless::SetJoystickCount(2);
  GameHarness run(JoystickControl(), /*resetPlatform=*/false);
  ASSERT_FALSE(run.Ended());
  // Indexes count from 0, so the last of two joysticks is 1.
  EXPECT_EQ(game.joystickIndex, 1);
  run.StartGame();

  struct Case {
    int axisX, axisY;
    int dx, dy;
  };
  // An axis counts only beyond 500 either way: -501 moves the player left, while -500 and 500
  // leave it in place.
  const Case cases[] = {
      {1000, 0, 1, 0}, {-501, 0, -1, 0}, {-500, 500, 0, 0}, {0, 501, 0, 1}, {0, -1000, 0, -1}};
  for (const Case& c : cases) {
    headless::SetJoystickState(c.axisX, c.axisY, false);
    const int x = game.playerX, y = game.playerY;
    run.Frame();
    EXPECT_EQ(game.joystickReadIndex, 1);
    EXPECT_EQ(game.playerX - x, c.dx) << c.axisX << "," << c.axisY;
    EXPECT_EQ(game.playerY - y, c.dy) << c.axisX << "," << c.axisY;
  }

  // The stick is centred first, so only the button acts while the test waits for the shot.
  headless::SetJoystickState(0, 0, true);
  EXPECT_TRUE(run.RunUntil([] { return game.playerBullets[1].active == 1; }, 9));
}

TEST(HeadlessJoystick, FailedPollsHoldThePlayerUntilLifted) {
  headless::Reset();
  headless::SetJoystickCount(1);
  GameHarness run(JoystickControl(), /*resetPlatform=*/false);
  run.StartGame();
  // The stick stays pushed right through the failure, so the player standing still shows that the
  // failed poll hides the axis, and the step after it is lifted needs no new input.
  headless::SetJoystickState(1000, 0, false);
  headless::FailJoystickPolls(true);
  const int x = game.playerX;
  run.Frames(2);
  EXPECT_EQ(game.joystickReadIndex, -1);
  EXPECT_EQ(game.playerX, x);
  headless::FailJoystickPolls(false);
  run.Frame();
  EXPECT_EQ(game.joystickReadIndex, 0);
  EXPECT_EQ(game.playerX, x + 1);
}

// Joysticks that fail their polls from the start are still found at start-up.
TEST(HeadlessJoystick, FailingJoysticksAreStillCounted) {
  headless::Reset();
  headless::SetJoystickCount(3);
  headless::FailJoystickPolls(true);
  EXPECT_EQ(InitJoystickInput(), 3);
  // Index 2 is the third joystick: it was counted, yet its poll fails until the failure is lifted.
  EXPECT_EQ(PollJoystick(2), 0);
  headless::FailJoystickPolls(false);
  EXPECT_EQ(PollJoystick(2), 1);
  headless::Reset();
}

}  // namespace
