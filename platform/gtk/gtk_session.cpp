// The GTK session behind the launcher and the message boxes, opened on first use.
#include <cstdlib>

#include "platform/gtk/gtk_ui.h"

namespace gtkui {

bool Ready() {
  enum class State { Untried, Up, Failed };
  static State state = State::Untried;
  if (state == State::Untried) {
    // No OpenGL for two plain dialogs (spares loading Mesa), and no accessibility
    // bus to wait for on a desktop that has none.
    setenv("GDK_GL", "disable", 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    // No picture-format modules either: the dialogs' icons come as PNG, which
    // gdk-pixbuf reads by itself, and the SVG module alone would stay resident at
    // about 9 MB for the rest of the game.
    setenv("GDK_PIXBUF_MODULE_FILE", "/dev/null", 0);
    // gtk_init would end the process without a display; the game ends on its own terms.
    state = gtk_init_check(nullptr, nullptr) ? State::Up : State::Failed;
  }
  return state == State::Up;
}

void Pump() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

gboolean KeepWaking(gpointer) { return G_SOURCE_CONTINUE; }

void Settle() {
  if (GdkDisplay* const display = gdk_display_get_default()) gdk_display_sync(display);
  Pump();
}

}  // namespace gtkui
