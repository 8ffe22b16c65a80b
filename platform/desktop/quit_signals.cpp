// SIGTERM, SIGINT and SIGHUP (a desktop logout, Ctrl+C, a closed terminal) end the
// program the way the close box of its window does: in the game the settings are
// written and the program ends normally; in the launcher nothing is written. The
// handler only notes the signal; the window-event steps act on it.
#include <csignal>

#include "platform/desktop/desktop.h"

namespace {

volatile std::sig_atomic_t quitSignalled = 0;

extern "C" void NoteQuitSignal(int) { quitSignalled = 1; }

// A signal that was ignored when the program started (nohup, a background job of a
// script) stays ignored.
void CatchUnlessIgnored(int signal) {
  struct sigaction previous {};
  if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

struct QuitSignals {
  QuitSignals() {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) CatchUnlessIgnored(signal);
  }
};
const QuitSignals quitSignals;

}  // namespace

namespace desktop {

bool QuitSignalPending() { return quitSignalled != 0; }

bool TakeQuitSignal() {
  if (quitSignalled == 0) return false;
  quitSignalled = 0;
  return true;
}

}  // namespace desktop
