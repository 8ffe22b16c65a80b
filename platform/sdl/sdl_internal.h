// Shared between the files of the SDL/GTK backend.
#pragma once

#include <cstdint>
#include <string>

namespace sdl {

// OpenAppWindow only records the request; its first use decides what it becomes:
// the launcher's GTK dialog when a control is added to it, the SDL game window when
// OpenScreenInWindow opens the screen in it. The handle is number + 1.
struct WindowRequest {
  bool open = false;
  int width = 0, height = 0;
  std::string caption;
  std::uint32_t style = 0;
};
WindowRequest& RequestedWindow(int number);  // number 0 only
bool DisplayAvailable();                     // a real display can be opened (not "offscreen")

// The shutdown of each device, called by EndProgram in this order.
void ShutdownAudio();
void ShutdownJoysticks();
void ShutdownWindows();  // GTK dialog and message boxes
void ShutdownVideo();

}  // namespace sdl
