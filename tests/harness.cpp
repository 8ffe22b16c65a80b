/*
 * Carries one headless game from startup to teardown. The constructor prepares devices, seed,
 * folder and settings before RunStartup; Tap and StartGame then advance the game through Frame.
 * ProgramEnded thrown by startup or a frame sets ended_, after which Frame runs nothing and
 * returns false.
 */
#include "tests/harness.h"

#include <stdexcept>

GameHarness::GameHarness(const HarnessOptions& options, bool resetPlatform) {
  if (resetPlatform) headless::Reset();
  if (options.joysticks > 0) headless::SetJoystickCount(options.joysticks);
  if (!options.launcherScript.empty()) headless::ScriptLauncher(options.launcherScript);
  core::ShutdownCore();
  core::SeedRandom(options.seed);
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path());
  if (options.writeSettingsFile) {
    WriteFileBytes(folder_.File(), SettingsFileText(options.useJoystick, options.useAudio,
                                                    options.useHardwareShadows, options.useWindow,
                                                    options.hiScore));
  }
  try {
    RunStartup();
  } catch (const headless::ProgramEnded&) {
    ended_ = true;
  }
}

GameHarness::~GameHarness() {
  std::error_code ignored;
  // Leaves the temporary folder before folder_, destroyed after this body, removes it. The error
  // code keeps a failure from throwing out of the destructor.
  std::filesystem::current_path(previous_, ignored);
  core::ShutdownCore();
  headless::Reset();
}

bool GameHarness::Frame() {
  if (ended_) return false;
  try {
    RunFrame();
  } catch (const headless::ProgramEnded&) {
    ended_ = true;
  }
  return !ended_;
}

int GameHarness::Frames(int n) {
  int run = 0;
  while (run < n && Frame()) ++run;
  return run;
}

void GameHarness::Tap(int code) {
  Hold(code);
  Frame();
  Release(code);
  Frame();
}

void GameHarness::StartGame() {
  Tap(kKeyS);
  if (game.titleMode != 0) throw std::runtime_error("S did not start a game");
}
