// The player's options and the high score between runs, and the launcher dialog in
// which the options are chosen before the screen opens.
#include "game/game.h"

namespace {

const char* const kSettingsFileName = "Talvenor.ini";

// Control numbers of the launcher dialog.
constexpr int kGroupFrame = 1;
constexpr int kUseAudioBox = 2;
constexpr int kShadowsBox = 3;
constexpr int kWindowModeBox = 4;
constexpr int kKeyboardOption = 5;
constexpr int kJoystickOption = 6;
constexpr int kStartButton = 7;

// Built afresh each time, so the file stays in the start-up folder.
std::string SettingsPath() { return game.startDirectory + kSettingsFileName; }

void AddLauncherControls() {
  AddFrameControl(kGroupFrame, 8, 8, 173, 142, "Game Options", kNoFlags);
  AddOptionControl(kKeyboardOption, 22, 44, 69, 17, "Keyboard");
  AddOptionControl(kJoystickOption, 106, 44, 61, 17, "Joystick");
  AddCheckBoxControl(kUseAudioBox, 30, 75, 149, 17, "Use Audio");
  AddCheckBoxControl(kShadowsBox, 30, 95, 149, 17, "Hardware Shadows");
  AddCheckBoxControl(kWindowModeBox, 30, 115, 149, 17, "Window Mode");
  AddButtonControl(kStartButton, 66, 162, 65, 21, "Start Game");
}

// Any nonzero value from the file counts as on.
void ShowOptions() {
  SetControlState(game.useJoystick ? kJoystickOption : kKeyboardOption, 1);
  if (game.useAudio) SetControlState(kUseAudioBox, 1);
  if (game.useHardwareShadows) SetControlState(kShadowsBox, 1);
  if (game.useWindow) SetControlState(kWindowModeBox, 1);
}

// The controls answer exactly 0 or 1, whatever the file held.
void TakeOptions() {
  game.useJoystick = GetControlState(kJoystickOption);
  game.useAudio = GetControlState(kUseAudioBox);
  game.useHardwareShadows = GetControlState(kShadowsBox);
  game.useWindow = GetControlState(kWindowModeBox);
}

}  // namespace

void LoadSettings() {
  OpenIniFile(SettingsPath());
  SelectIniSection("Settings");
  game.useJoystick = ReadIniInt("UseKeys", 0);
  game.useAudio = ReadIniInt("UseAudio", 1);
  game.useHardwareShadows = ReadIniInt("Use3D", 1);
  game.useWindow = ReadIniInt("UseWindow", 1);
  game.hiScore = ReadIniInt("HiScore", 0);
  CloseIniFile();
}

void RunLauncher() {
  game.windowHandle = OpenAppWindow(0, 0, 0, 192, 190, "Talvenor", kWindowFixedDialog);
  if (game.windowHandle == 0) EndProgram();
  AddLauncherControls();
  ShowOptions();
  FocusControl(kStartButton);
  game.quitState = 0;
  while (game.quitState != 1) {
    game.launcherEvent = WaitAppEvent();
    // Closing the launcher drops whatever was changed in it; the file stays as it was.
    if (game.launcherEvent == kEventClose) EndProgram();
    if (game.launcherEvent == kEventControl && LastEventObject() == kStartButton) {
      TakeOptions();
      game.quitState = 1;
    }
  }
  CloseAppWindow(0);
}

// The file is made anew, so comments, other sections and hand-written spellings go.
void SaveSettings() {
  if (!CreateIniFile(SettingsPath())) return;
  SelectIniSection("Settings");
  WriteIniInt("UseKeys", game.useJoystick);
  WriteIniInt("UseAudio", game.useAudio);
  WriteIniInt("Use3D", game.useHardwareShadows);
  WriteIniInt("UseWindow", game.useWindow);
  WriteIniInt("HiScore", game.hiScore);
  CloseIniFile();
}
