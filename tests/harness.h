// Runs the real game on the headless backend: start it with chosen settings, step it
// frame by frame with scripted keys, read its state, picture and sound calls, and
// see its ways out without ending the test process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/catalogue.h"
#include "game/game.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"
#include "tests/temp_folder.h"

struct HarnessOptions {
  int useJoystick = 0;
  int useAudio = 1;
  int useHardwareShadows = 1;
  int useWindow = 1;
  int hiScore = 0;
  std::uint64_t seed = 1;
  int joysticks = 0;              // joysticks attached to the headless backend
  // Events the launcher's wait returns; empty: "Start Game" at once.
  std::vector<headless::ScriptedEvent> launcherScript = {};
  bool writeSettingsFile = true;  // false: start with no settings file at all
};

class GameHarness {
 public:
  // Starts the game in a fresh temporary folder (made current) with a settings file
  // holding the options; the scripted launcher presses "Start Game" at once. With
  // resetPlatform false the headless devices keep what the test set up before.
  explicit GameHarness(const HarnessOptions& options = {}, bool resetPlatform = true);
  ~GameHarness();

  // One pass of the frame loop; false once the program has ended (EndProgram).
  bool Frame();
  // n passes, stopping early if the program ends; returns the passes run.
  int Frames(int n);
  bool Ended() const { return ended_; }

  // Keys by DirectInput scan code, as the next poll sees them.
  void Hold(int code) { headless::SetKeyDown(code, true); }
  void Release(int code) { headless::SetKeyDown(code, false); }
  // Holds the key for one frame and releases it in the next (a tap the game sees).
  void Tap(int code);

  // Frames until the condition holds (at most limit); returns whether it did.
  template <class Condition>
  bool RunUntil(Condition condition, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      if (!Frame()) return false;
    }
    return condition();
  }

  // Presses S on the title page and runs until the game has started.
  void StartGame();

  std::uint32_t Pixel(int x, int y) const { return core::BackBufferRgb(x, y); }  // PackRgb order
  const std::filesystem::path& Folder() const { return folder_.Path(); }

 private:
  TempFolder folder_;
  std::filesystem::path previous_;
  bool ended_ = false;
};
