// The one way out of the program on SDL: every device shut down, then exit code 0.
#include <cstdlib>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

[[noreturn]] void EndProgram() {
  sdl::ShutdownAudio();
  sdl::ShutdownJoysticks();
  sdl::ShutdownWindows();
  sdl::ShutdownVideo();
  core::ShutdownCore();
  std::exit(0);
}
