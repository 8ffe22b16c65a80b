// Stand-ins for the shutdown of the sound and the launcher's windows, for builds in
// which those devices have no shutdown of their own; theirs take precedence.
#include "platform/sdl/sdl_internal.h"

namespace sdl {

[[gnu::weak]] void ShutdownAudio() {}
[[gnu::weak]] void ShutdownWindows() {}

}  // namespace sdl
