// The headless screen, keyboard and window events: no window, no pacing, keys held
// as the test scripts them, and the program's end as an exception the test catches.
#include "platform/headless/headless.h"

#include <algorithm>
#include <iterator>

#include "platform/core/core.h"
#include "platform/headless/headless_internal.h"
#include "platform/headless/headless_joystick.h"
#include "platform/platform.h"

namespace {

struct Devices {
  bool windowAvailable = true;
  bool fullScreenAvailable = true;
  bool screenOpen = false;
  bool fullScreen = false;
  int fullScreenDepth = 0;
  Handle screenHandle = 0;
  long framesPresented = 0;
  bool keysDown[256] = {};
  bool failKeyboardPolls = false;
  bool closeRequested = false;
};
Devices devices;

bool ValidCode(int code) { return code >= 0 && code < 256; }

}  // namespace

// With no screen of either kind to open, the sprite system itself is missing.
int InitSpriteSystem() { return devices.windowAvailable || devices.fullScreenAvailable ? 1 : 0; }
int InitSprite3DSystem() { return 1; }
int InitKeyboardInput() { return 1; }

int OpenScreenInWindow(Handle window, int, int, int, int, int, int, int) {
  if (window == 0 || !devices.windowAvailable) return 0;
  devices.screenOpen = true;
  devices.fullScreen = false;
  devices.fullScreenDepth = 0;
  devices.screenHandle = window;
  return 1;
}

// As on the real display: 32 and 16 bits per pixel open, 24 never does.
int OpenFullScreenDisplay(int, int, int depth, const std::string&) {
  if ((depth != 32 && depth != 16) || !devices.fullScreenAvailable) return 0;
  devices.screenOpen = true;
  devices.fullScreen = true;
  devices.fullScreenDepth = depth;
  devices.screenHandle = 1;
  return 1;
}

void SetFramePacing(int) {}
void PresentFrame() { ++devices.framesPresented; }
Handle ScreenWindowHandle() { return devices.screenOpen ? devices.screenHandle : 0; }
void SleepMilliseconds(int) {}

int PollAppEvent() {
  if (!devices.closeRequested) return 0;
  devices.closeRequested = false;
  return kEventClose;
}

void PollKeyboard() {
  static const bool kAllUp[256] = {};
  if (devices.failKeyboardPolls) {
    core::StoreKeyboardPoll(kAllUp, false);
  } else {
    core::StoreKeyboardPoll(devices.keysDown, true);
  }
}

// The core's shutdown, as on the SDL backend (pictures, 3D sprites, lists and tables,
// the settings file, key flags), then the end as an exception the test catches. The
// logs, the back buffer and the scripted devices stay for the test to inspect; the
// harness resets them.
[[noreturn]] void EndProgram() {
  core::ShutdownCore();
  throw headless::ProgramEnded{};
}

namespace headless {

void SetKeyDown(int code, bool down) {
  if (ValidCode(code)) devices.keysDown[code] = down;
}

void ReleaseAllKeys() {
  std::fill(std::begin(devices.keysDown), std::end(devices.keysDown), false);
}

void FailKeyboardPolls(bool fail) { devices.failKeyboardPolls = fail; }

void RequestClose() { devices.closeRequested = true; }

void SetScreenAvailable(bool window, bool fullScreen) {
  devices.windowAvailable = window;
  devices.fullScreenAvailable = fullScreen;
}

long FramesPresented() { return devices.framesPresented; }
bool FullScreen() { return devices.screenOpen && devices.fullScreen; }
int FullScreenDepth() { return FullScreen() ? devices.fullScreenDepth : 0; }

void ResetDevices() {
  devices = Devices{};
  ResetJoysticks();
}

void Reset() {
  ResetAudio();
  ResetWindows();
  ResetDevices();
}

}  // namespace headless
