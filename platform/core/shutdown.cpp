// The core's half of the platform shutdown: everything back to its start-up state.
#include "platform/core/core.h"
#include "platform/core/core_internal.h"
#include "platform/platform.h"

namespace core {

void ShutdownCore() {
  ResetPictures();
  ResetLists();
  ResetKeyboard();
  ResetRandom();
  CloseIniFile();
}

}  // namespace core
