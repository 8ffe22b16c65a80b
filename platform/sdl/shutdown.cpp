// The one way out of the program on SDL: every device shut down, then exit code 0.
#include <cstdlib>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "platform/desktop/desktop.h"
#include "platform/sdl/sdl_devices.h"

[[noreturn]] void EndProgram() {
  sdl::ShutdownAudio();
  sdl::ShutdownJoysticks();
  desktop::ShutdownWindows();
  sdl::ShutdownVideo();
  core::ShutdownCore();
  std::exit(0);
}
