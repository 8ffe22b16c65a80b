// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

Handle OpenAppWindow(int, int, int, int, int, const std::string&, std::uint32_t) { return 1; }
void CloseAppWindow(int) {}
int WaitAppEvent() { return 13100; }
int LastEventObject() { return 7; }
void AddFrameControl(int, int, int, int, int, const std::string&, int) {}
void AddOptionControl(int, int, int, int, int, const std::string&) {}
void AddCheckBoxControl(int, int, int, int, int, const std::string&) {}
void AddButtonControl(int, int, int, int, int, const std::string&) {}
void SetControlState(int, int) {}
int GetControlState(int) { return 0; }
void FocusControl(int) {}
void ShowModalMessage(const std::string&, const std::string&, int) {}
namespace headless { void ScriptLauncher(const std::vector<ScriptedEvent>&) {} void SetLauncherAvailable(bool) {} int LauncherControlState(int) { return -1; } const std::vector<std::string>& MessageLog() { static std::vector<std::string> v; return v; } }
