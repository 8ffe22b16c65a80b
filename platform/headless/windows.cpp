// Windows, dialog controls and message boxes without a display: the controls keep
// their states, the launcher's events come from a script, and every message box is
// logged instead of shown.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/headless_internal.h"
#include "platform/platform.h"

namespace {

// Answers the game's window calls from memory, with one window's controls held in a map by number.
// WaitAppEvent takes events off a scripted queue and applies a click to its control before
// returning, so GetControlState already shows the new choice. All state sits in one object that
// ResetWindows replaces whole. Controls are accepted only while the window is open, so
// OpenAppWindow has to come first.
enum class Kind { Frame, Option, CheckBox, Button };

struct Control {
  Kind kind;
  int group;  // options created one after another share a group
  int state;
};

// Must stay defined above the windows object, whose initializer copies it at start-up.
const std::vector<headless::ScriptedEvent> kDefaultScript = {{kEventControl, 7}};

struct Windows {
  bool launcherAvailable = true;
  // The first window opened after a reset is the launcher; a later one is the game's.
  bool anyWindowOpened = false;
  bool windowOpen = false;
  std::deque<headless::ScriptedEvent> script{kDefaultScript.begin(), kDefaultScript.end()};
  std::map<int, Control> controls;
  std::map<int, int> launcherStates;  // kept after the launcher closes, for the tests
  int nextGroup = 1;
  bool lastWasOption = false;
  int lastObject = 0;
  std::vector<std::string> messages;
};

Windows windows;

void Add(int n, Kind kind) {
  if (!windows.windowOpen) return;
  // Another kind of control or a closed window ends a run of options. Options 1 and 2, button 3,
  // option 4: the first two get group 2, the last group 3.
  if (kind == Kind::Option && !windows.lastWasOption) ++windows.nextGroup;
  windows.lastWasOption = kind == Kind::Option;
  windows.controls[n] = {kind, kind == Kind::Option ? windows.nextGroup : 0, 0};
  if (kind == Kind::Option || kind == Kind::CheckBox) windows.launcherStates[n] = 0;
}

// The lookup would create a missing control, so callers check first that n exists.
void Store(int n, int state) {
  Control& control = windows.controls[n];
  control.state = state;
  windows.launcherStates[n] = state;
}

// Checking an option unchecks the others of its group, as a click on it would.
void SetChecked(int n, int state) {
  const auto found = windows.controls.find(n);
  if (found == windows.controls.end()) return;
  const Control& control = found->second;
  if (control.kind == Kind::CheckBox) {
    Store(n, state);
  } else if (control.kind == Kind::Option) {
    if (state) {
      // Store only overwrites entries that exist here, so the loop and the control reference stay
      // valid.
      for (auto& [other, c] : windows.controls) {
        if (other != n && c.kind == Kind::Option && c.group == control.group) Store(other, 0);
      }
    }
    Store(n, state);
  }
}

// A check box toggles, an option can only be switched on, and frames and buttons keep state 0.
void Click(int n) {
  const auto found = windows.controls.find(n);
  if (found == windows.controls.end()) return;
  if (found->second.kind == Kind::CheckBox) SetChecked(n, found->second.state ? 0 : 1);
  if (found->second.kind == Kind::Option) SetChecked(n, 1);
}

}  // namespace

Handle OpenAppWindow(int number, int, int, int, int, const std::string&, std::uint32_t) {
  if (number != 0) return 0;
  const bool isLauncher = !windows.anyWindowOpened;
  // Set even when the launcher is refused below, so the next window opened counts as the game's
  // and succeeds.
  windows.anyWindowOpened = true;
  CloseAppWindow(number);
  if (isLauncher && !windows.launcherAvailable) return 0;
  windows.windowOpen = true;
  // Window 0 gives handle 1, because a handle of 0 means none.
  return number + 1;
}

void CloseAppWindow(int number) {
  if (number != 0) return;
  windows.windowOpen = false;
  windows.controls.clear();
  windows.lastWasOption = false;
}

int WaitAppEvent() {
  if (windows.script.empty()) {
    windows.lastObject = 0;
    return kEventClose;
  }
  const headless::ScriptedEvent event = windows.script.front();
  windows.script.pop_front();
  // A number without a control changes nothing, yet the event is still returned.
  if (event.code == kEventControl) Click(event.object);
  windows.lastObject = event.object;
  return event.code;
}

int LastEventObject() { return windows.lastObject; }

void AddFrameControl(int n, int, int, int, int, const std::string&, int) { Add(n, Kind::Frame); }
void AddOptionControl(int n, int, int, int, int, const std::string&) { Add(n, Kind::Option); }
void AddCheckBoxControl(int n, int, int, int, int, const std::string&) { Add(n, Kind::CheckBox); }
void AddButtonControl(int n, int, int, int, int, const std::string&) { Add(n, Kind::Button); }

void SetControlState(int n, int state) { SetChecked(n, state ? 1 : 0); }

int GetControlState(int n) {
  const auto found = windows.controls.find(n);
  // An unknown control reads as 0 here, whereas LauncherControlState gives -1.
  return found == windows.controls.end() ? 0 : found->second.state;
}

void FocusControl(int) {}

void ShowModalMessage(const std::string& title, const std::string& text, int flags) {
  windows.messages.push_back(title + "|" + text + "|" + std::to_string(flags));
}

namespace headless {

void ScriptLauncher(const std::vector<ScriptedEvent>& events) {
  // Replaces whatever is still queued, the default press included.
  windows.script.assign(events.begin(), events.end());
}

void SetLauncherAvailable(bool available) { windows.launcherAvailable = available; }

int LauncherControlState(int n) {
  const auto found = windows.launcherStates.find(n);
  return found == windows.launcherStates.end() ? -1 : found->second;
}

const std::vector<std::string>& MessageLog() { return windows.messages; }

// Also restores the default script; a reference obtained from MessageLog stays valid and then
// shows an empty log.
void ResetWindows() { windows = Windows{}; }

}  // namespace headless
