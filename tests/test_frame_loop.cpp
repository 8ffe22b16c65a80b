/*
 * Drives the whole program through a harness one frame at a time and checks how it starts, refuses
 * to start and ends. Frame() reports whether the program is still running after the pass, so a
 * false result marks the pass in which it ended. The tests read the shared game state, the
 * headless platform's logs and counters, and the files left in the run's folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/harness.h"

namespace fs = std::filesystem;

TEST(Startup, EntersTheTitleSequenceWithTheQuitCleared) {
  GameHarness run;
  ASSERT_FALSE(run.Ended());
  EXPECT_EQ(game.quitState, 0);  // the launcher left 1
  EXPECT_EQ(game.titleMode, 1);
  EXPECT_EQ(game.scrollRow, 5);
  EXPECT_EQ(game.enemyAnimFrame, 1);
  EXPECT_NE(game.playerBullets, nullptr);
  EXPECT_NE(game.bosses, nullptr);
}

TEST(Startup, FailedChecksShowTheirMessageAndEnd) {
  struct Case {
    HarnessOptions options;
    void (*setup)();
    const char* message;
  };
  const Case cases[] = {
      {{.useAudio = 1}, [] { headless::SetAudioAvailable(false); },
       "Failed to Initialize Sound Environment"},
      {{.useJoystick = 1}, [] {}, "Failed to Initialize Joystick"},
      {{.useWindow = 1}, [] { headless::SetScreenAvailable(false, true); },
       "Failed to open DirectX Window"},
      {{.useWindow = 0}, [] { headless::SetScreenAvailable(true, false); },
       "Failed to open Fullscreen, try Window Mode."},
  };
  for (const auto& c : cases) {
    headless::Reset();
    c.setup();
    // The harness must not reset the platform here, or it would undo the failure that setup has
    // just arranged.
    GameHarness run(c.options, /*resetPlatform=*/false);
    EXPECT_TRUE(run.Ended()) << c.message;
    ASSERT_EQ(headless::MessageLog().size(), 1u) << c.message;
    EXPECT_EQ(headless::MessageLog()[0], std::string("Error|") + c.message + "|16");
  }
}

TEST(Startup, AudioOffSkipsTheSoundCheck) {
  headless::Reset();
  headless::SetAudioAvailable(false);
  GameHarness run({.useAudio = 0}, /*resetPlatform=*/false);
  EXPECT_FALSE(run.Ended());
  EXPECT_TRUE(headless::MessageLog().empty());
  EXPECT_TRUE(headless::AudioLog().empty());
}

TEST(Startup, FullScreenOpensAt32Bits) {
  GameHarness run({.useWindow = 0});
  ASSERT_FALSE(run.Ended());
  EXPECT_TRUE(headless::FullScreen());
  EXPECT_EQ(headless::FullScreenDepth(), 32);
}

TEST(QuitRequest, EscapeTakesEffectAtTheTopOfTheNextPass) {
  GameHarness run({.hiScore = 1234});
  run.Frames(3);
  // Counted from here, the pass with Escape down presents once and the release pass once more,
  // giving plus 2; the ending pass adds nothing.
  const long presented = headless::FramesPresented();
  run.Hold(kKeyEscape);
  run.Frame();
  run.Release(kKeyEscape);
  ASSERT_TRUE(run.Frame());  // the release is seen here; the pass still runs to the end
  EXPECT_EQ(game.quitState, 2);
  EXPECT_EQ(headless::FramesPresented(), presented + 2);
  EXPECT_FALSE(run.Frame());
  EXPECT_EQ(headless::FramesPresented(), presented + 2);
  EXPECT_EQ(ReadFileBytes(run.Folder() / "Talvenor.ini"),
            "[Settings]\r\nUseKeys = 0\r\nUseAudio = 1\r\nUse3D = 1\r\nUseWindow = 1\r\n"
            "HiScore = 1234\r\n");
}

TEST(QuitRequest, CloseRequestEndsOnceWithTheSettingsWritten) {
  GameHarness run;
  // Removed first, so that finding the file at the end proves the ending wrote it.
  fs::remove(run.Folder() / "Talvenor.ini");
  run.Hold(kKeyEscape);
  run.Frame();
  headless::RequestClose();  // the close request and the Escape release in one pass
  run.Release(kKeyEscape);
  ASSERT_TRUE(run.Frame());
  EXPECT_EQ(game.quitState, 2);
  EXPECT_FALSE(run.Frame());
  EXPECT_TRUE(fs::exists(run.Folder() / "Talvenor.ini"));
}

TEST(ScreenshotKey, EscapeAndPTogetherWriteTheScreenshotAndNoSettings) {
  GameHarness run;
  const std::string before = ReadFileBytes(run.Folder() / "Talvenor.ini");
  run.Frames(2);
  const long presented = headless::FramesPresented();
  run.Hold(kKeyEscape);
  run.Hold(kKeyP);
  run.Frame();
  run.Release(kKeyEscape);
  run.Release(kKeyP);
  EXPECT_FALSE(run.Frame());  // ends at the screenshot key, before this pass is presented
  EXPECT_EQ(headless::FramesPresented(), presented + 1);
  const auto shot = run.Folder() / "screenshot.bmp";
  ASSERT_TRUE(fs::exists(shot));
  // 54 bytes of headers, then 480 rows of 640 pixels at 3 bytes: 1920 is a multiple of four, so
  // rows need no padding, and the total is 921654.
  EXPECT_EQ(fs::file_size(shot), 54u + 480u * 1920u);
  EXPECT_EQ(ReadFileBytes(run.Folder() / "Talvenor.ini"), before);
}
