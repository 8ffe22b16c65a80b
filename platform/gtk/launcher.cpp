// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

Handle OpenAppWindow(int, int, int, int, int, const std::string&, std::uint32_t) { return 0; }
void CloseAppWindow(int) {}
int WaitAppEvent() { return 16; }
int LastEventObject() { return 0; }
void AddFrameControl(int, int, int, int, int, const std::string&, int) {}
void AddOptionControl(int, int, int, int, int, const std::string&) {}
void AddCheckBoxControl(int, int, int, int, int, const std::string&) {}
void AddButtonControl(int, int, int, int, int, const std::string&) {}
void SetControlState(int, int) {}
int GetControlState(int) { return 0; }
void FocusControl(int) {}
