// Control of the headless backend: no window, no sound card. Tests and benchmarks
// script the keyboard, the joystick and the launcher, read back the calls the game
// made to sound, music and message boxes, and catch the program's end.
#pragma once

#include <string>
#include <vector>

namespace headless {

// Thrown by EndProgram on the headless backend, after the platform's shutdown, so
// that a test sees the way out without its process ending.
struct ProgramEnded {};

// Back to a freshly started platform: keys up, no joystick, default script, empty
// logs, every device available.
void Reset();

// Keyboard: the held state that the next PollKeyboard reads.
void SetKeyDown(int code, bool down);
void ReleaseAllKeys();
void FailKeyboardPolls(bool fail);  // every PollKeyboard fails while set

// Joystick: how many are attached, and the state each poll reads.
void SetJoystickCount(int count);
void SetJoystickState(int axisX, int axisY, bool button1);
void FailJoystickPolls(bool fail);

// The game window's close request: the next PollAppEvent returns it.
void RequestClose();

// Devices that can be missing: InitSoundOutput/InitMusicPlayback, the screen.
void SetAudioAvailable(bool available);
void SetScreenAvailable(bool window, bool fullScreen);

// The launcher: events that WaitAppEvent returns in order, each a code and the
// object LastEventObject then gives. The default script presses "Start Game" (7)
// once the window is up; a script that runs dry returns the close request (16).
struct ScriptedEvent {
  int code;
  int object;
};
void ScriptLauncher(const std::vector<ScriptedEvent>& events);
void SetLauncherAvailable(bool available);  // false: OpenAppWindow for the launcher gives 0
int LauncherControlState(int n);            // what the game set on a control (-1 if none)

// Every sound and music call in order, as "StartSound 6 1", "HaltSound 7",
// "StartMusic 1", "StopMusic 3", "OpenMusicFile 1 audio/st01.mp3", "LoadSound 4".
const std::vector<std::string>& AudioLog();
void ClearAudioLog();

// Every ShowModalMessage, as "title|text|flags".
const std::vector<std::string>& MessageLog();

// How many frames have been presented, and whether the screen is full screen.
long FramesPresented();
bool FullScreen();
int FullScreenDepth();

}  // namespace headless
