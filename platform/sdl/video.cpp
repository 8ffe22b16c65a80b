// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

int InitSpriteSystem() { return 0; }
int InitSprite3DSystem() { return 1; }
int OpenScreenInWindow(Handle, int, int, int, int, int, int, int) { return 0; }
int OpenFullScreenDisplay(int, int, int, const std::string&) { return 0; }
void SetFramePacing(int) {}
void PresentFrame() {}
Handle ScreenWindowHandle() { return 0; }
void SleepMilliseconds(int) {}
int PollAppEvent() { return 0; }
[[noreturn]] void EndProgram() { std::exit(0); }
