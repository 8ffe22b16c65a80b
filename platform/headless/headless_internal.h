// Shared between the files of the headless backend.
#pragma once

namespace headless {

// Each part's return to its start-up state, called by Reset and by EndProgram.
void ResetAudio();
void ResetWindows();
void ResetDevices();  // screen, keyboard, joystick
bool AudioAvailable();

}  // namespace headless
