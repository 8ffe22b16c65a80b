// The one window request of the desktop backend.
#include "platform/desktop/desktop.h"

namespace desktop {

WindowRequest& RequestedWindow(int number) {
  static WindowRequest gameWindow;
  static WindowRequest unused;
  if (number != 0) {
    unused = WindowRequest{};
    return unused;
  }
  return gameWindow;
}

}  // namespace desktop
