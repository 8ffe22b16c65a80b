// What the two halves of the desktop backend share by design: the SDL screen and the
// GTK launcher both take their window from the one request that OpenAppWindow made,
// and the SDL EndProgram closes the GTK windows as part of the one shutdown.
#pragma once

#include <cstdint>
#include <string>

namespace desktop {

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

// Starts SDL's video while the launcher waits for the player, so that the screen's
// set-up after "Start Game" finds it running; InitSpriteSystem still decides.
void StartVideoAhead();

// A quit signal (SIGTERM, SIGINT, SIGHUP) since the last take: the window-event steps
// of the game window and of the launcher report it as the close request of the window
// they serve.
bool QuitSignalPending();
bool TakeQuitSignal();  // and forgets it

// Closes the GTK dialog and message boxes.
void ShutdownWindows();

}  // namespace desktop
