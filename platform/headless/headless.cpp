// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

int InitSpriteSystem() { return 1; }
int InitSprite3DSystem() { return 1; }
int OpenScreenInWindow(Handle, int, int, int, int, int, int, int) { return 1; }
int OpenFullScreenDisplay(int, int, int, const std::string&) { return 1; }
void SetFramePacing(int) {}
void PresentFrame() {}
Handle ScreenWindowHandle() { return 1; }
void SleepMilliseconds(int) {}
int PollAppEvent() { return 0; }
[[noreturn]] void EndProgram() { throw headless::ProgramEnded{}; }
int InitKeyboardInput() { return 1; }
void PollKeyboard() {}
int InitJoystickInput() { return 0; }
int PollJoystick(int) { return 0; }
int JoystickDirectionX(int) { return 0; }
int JoystickDirectionY(int) { return 0; }
int IsJoystickButtonDown(int, int) { return 0; }
namespace headless { void Reset() {} void SetKeyDown(int, bool) {} void ReleaseAllKeys() {} void FailKeyboardPolls(bool) {} void SetJoystickCount(int) {} void SetJoystickState(int, int, bool) {} void FailJoystickPolls(bool) {} void SetAudioAvailable(bool) {} void SetScreenAvailable(bool, bool) {} long FramesPresented() { return 0; } bool FullScreen() { return false; } int FullScreenDepth() { return 0; } }
namespace headless { void RequestClose() {} }
