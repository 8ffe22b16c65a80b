// The modal message box of the failed start-up checks. The message also goes to
// standard error, which is all there is when no display can be opened.
#include <cstdio>

#include "platform/gtk/gtk_ui.h"
#include "platform/platform.h"
#include "platform/desktop/desktop.h"

namespace {

struct IconKind {
  GtkMessageType type;
  const char* icon;
};

IconKind IconFor(int flags) {
  switch (flags & kMessageIconMask) {
    case kMessageIconError: return {GTK_MESSAGE_ERROR, "dialog-error"};
    case kMessageIconQuestion: return {GTK_MESSAGE_QUESTION, "dialog-question"};
    case kMessageIconWarning: return {GTK_MESSAGE_WARNING, "dialog-warning"};
    case kMessageIconInformation: return {GTK_MESSAGE_INFO, "dialog-information"};
    default: return {GTK_MESSAGE_OTHER, nullptr};
  }
}

// A quit signal closes the box as its close box would; the signal stays for the next
// window-event step to see.
gboolean CloseOnQuitSignal(gpointer box) {
  if (desktop::QuitSignalPending()) gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
  return G_SOURCE_CONTINUE;
}

}  // namespace

void ShowModalMessage(const std::string& title, const std::string& text, int flags) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
  if (!gtkui::Ready()) return;
  const IconKind kind = IconFor(flags);
  GtkWidget* const box =
      gtk_message_dialog_new(gtkui::LauncherWindow(), GTK_DIALOG_MODAL, kind.type, GTK_BUTTONS_OK,
                             "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), title.c_str());
  gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
  gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
  if (kind.icon) {
    // A message dialog shows no icon of its own any more; it must be given one.
    GtkWidget* const image = gtk_image_new_from_icon_name(kind.icon, GTK_ICON_SIZE_DIALOG);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(box), image);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_widget_show(image);
  }
  const guint watch = g_timeout_add(gtkui::kSignalCheckMs, CloseOnQuitSignal, box);
  gtk_dialog_run(GTK_DIALOG(box));
  g_source_remove(watch);
  gtk_widget_destroy(box);
  gtkui::Settle();
}
