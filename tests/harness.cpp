/*
 * Runs the game's own startup code in a fresh temporary folder, then steps it one frame per call.
 * The constructor prepares the headless devices, the seed and the settings file before RunStartup,
 * so that startup finds them in place. ProgramEnded, thrown from startup or from a frame, is
 * caught and kept in ended_, after which Frame runs nothing more. The destructor goes back to the
 * previous folder and resets the process-wide state for the next test.
 */
#include "tests/harness.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace {

std::filesystem::path MakeFolder() {
  static std::mt19937_64 names(std::random_device{}());
  auto path = std::filesystem::temp_directory_path() /
              ("talvenor-test-" + std::to_string(names()));
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace

GameHarness::GameHarness(const HarnessOptions& options, bool resetPlatform) {
  if (resetPlatform) headless::Reset();
  if (options.joysticks > 0) headless::SetJoystickCount(options.joysticks);
  if (!options.launcherScript.empty()) headless::ScriptLauncher(options.launcherScript);
  core::ShutdownCore();
  core::SeedRandom(options.seed);
  folder_ = MakeFolder();
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  if (options.writeSettingsFile) {
    std::ofstream ini(folder_ / "Talvenor.ini", std::ios::binary);
    ini << "[Settings]\r\nUseKeys = " << options.useJoystick << "\r\nUseAudio = " << options.useAudio
        << "\r\nUse3D = " << options.useHardwareShadows << "\r\nUseWindow = " << options.useWindow
        << "\r\nHiScore = " << options.hiScore << "\r\n";
  }
  try {
    RunStartup();
  } catch (const headless::ProgramEnded&) {
    ended_ = true;
  }
}

GameHarness::~GameHarness() {
  std::error_code ignored;
  // The folder is left before it is removed, and the error_code overloads keep a failure from
  // throwing out of a destructor.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(folder_, ignored);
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
  // 31 is the DirectInput scan code of S.
  Tap(31);
  if (game.titleMode != 0) throw std::runtime_error("S did not start a game");
}
