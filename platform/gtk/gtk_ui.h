// Shared between the GTK files of the SDL/GTK backend: the one GTK session that the
// launcher and the message boxes use.
#pragma once

#include <gtk/gtk.h>

namespace gtkui {

// Brings GTK up at the first call; false when no display can be opened.
bool Ready();

// Handles every pending GTK event without waiting.
void Pump();

// Waits until the display has acted on everything asked of it (a destroyed window
// is really gone), then handles what that brought.
void Settle();

// How often a GTK wait looks for a quit signal, and the timer callback that wakes it
// (a signal may land on another thread and leave the wait asleep).
constexpr guint kSignalCheckMs = 100;
gboolean KeepWaking(gpointer);

// The launcher's dialog while it is open (the owner of message boxes), else nullptr.
GtkWindow* LauncherWindow();

}  // namespace gtkui
