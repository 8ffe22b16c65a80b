// Application windows and their dialog controls, as GTK 3 widgets. OpenAppWindow
// only records the request; the first control added to it makes it the launcher's
// dialog, while a window that gets no controls is left to the screen code to open.
// Controls sit at fixed pixel positions, so a little CSS trims the theme's padding
// down to the sizes the game asks for.
#include <deque>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/gtk/gtk_ui.h"
#include "platform/platform.h"

namespace {

enum class Kind { Frame, Option, CheckBox, Button };

struct Control {
  int number;
  Kind kind;
  GtkWidget* widget;
};

struct QueuedEvent {
  int code;
  int object;
};

struct Dialog {
  GtkWidget* window = nullptr;
  GtkWidget* fixed = nullptr;
  std::vector<Control> controls;  // in creation order, which is also the Tab order
  // Each option group has one hidden member, checked while none of the visible
  // options is: GTK keeps one member of a group checked at all times.
  std::vector<GtkWidget*> groupHolders;
  GtkWidget* openGroup = nullptr;  // the holder of the group that a new option joins
  std::deque<QueuedEvent> events;
  int lastObject = 0;
  bool quiet = false;  // state changes made by the game produce no events
};

Dialog dialog;

// The launcher's layout was made for an 8-point dialog font: the desktop's UI face
// at that size, with indicators and padding cut to fit 17-pixel rows.
const char* const kDialogStyle = R"css(
#talvenor-dialog { font-size: 8pt; }
#talvenor-dialog button { min-height: 0; min-width: 0; padding: 1px 1px; }
#talvenor-dialog button:focus { border-color: @theme_selected_bg_color; }
#talvenor-dialog checkbutton, #talvenor-dialog radiobutton { min-height: 0; padding: 0; }
#talvenor-dialog check, #talvenor-dialog radio {
  min-width: 11px; min-height: 11px; margin: 0 3px 0 0; padding: 0;
}
#talvenor-dialog checkbutton label, #talvenor-dialog radiobutton label { margin: 0; padding: 0; }
#talvenor-dialog frame > label { margin: 0 2px; }
)css";

void InstallStyle() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  GtkCssProvider* const css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, kDialogStyle, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
}

Control* FindControl(int n) {
  for (Control& control : dialog.controls) {
    if (control.number == n) return &control;
  }
  return nullptr;
}

bool TakesFocus(const Control& control) { return control.kind != Kind::Frame; }

void Queue(int code, int object) { dialog.events.push_back({code, object}); }

void OnClicked(GtkWidget* widget, gpointer number) {
  if (dialog.quiet) return;
  // An option that a click on another one unchecks reports nothing.
  if (GTK_IS_RADIO_BUTTON(widget) && !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget))) return;
  Queue(kEventControl, GPOINTER_TO_INT(number));
}

// The window stays open: the game decides what a close request means.
gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer) {
  Queue(kEventClose, 0);
  return TRUE;
}

// Tab and Shift+Tab visit every option, check box and button in creation order,
// both options included (GTK's own chain skips the unchecked one).
void MoveFocus(int step) {
  std::vector<GtkWidget*> chain;
  for (const Control& control : dialog.controls) {
    if (TakesFocus(control)) chain.push_back(control.widget);
  }
  if (chain.empty()) return;
  GtkWidget* const focus = gtk_window_get_focus(GTK_WINDOW(dialog.window));
  const int count = static_cast<int>(chain.size());
  int at = -1;
  for (int i = 0; i < count; ++i) {
    if (chain[static_cast<std::size_t>(i)] == focus) at = i;
  }
  const int next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
  gtk_widget_grab_focus(chain[static_cast<std::size_t>(next)]);
}

// Enter presses the push button that has the focus and nothing else.
void PressFocusedButton() {
  GtkWidget* const focus = gtk_window_get_focus(GTK_WINDOW(dialog.window));
  for (const Control& control : dialog.controls) {
    if (control.widget == focus && control.kind == Kind::Button) gtk_widget_activate(focus);
  }
}

gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer) {
  const bool shift = (event->state & GDK_SHIFT_MASK) != 0;
  switch (event->keyval) {
    case GDK_KEY_Tab:
    case GDK_KEY_KP_Tab:
      MoveFocus(shift ? -1 : 1);
      return TRUE;
    case GDK_KEY_ISO_Left_Tab:
      MoveFocus(-1);
      return TRUE;
    case GDK_KEY_Right:
    case GDK_KEY_Down:
      MoveFocus(1);
      return TRUE;
    case GDK_KEY_Left:
    case GDK_KEY_Up:
      MoveFocus(-1);
      return TRUE;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
      PressFocusedButton();
      return TRUE;
    default:
      return FALSE;
  }
}

// GTK hides the focus until a key is pressed; the player should see from the start
// that Enter or Space presses "Start Game".
gboolean OnFocusIn(GtkWidget* window, GdkEvent*, gpointer) {
  gtk_window_set_focus_visible(GTK_WINDOW(window), TRUE);
  return FALSE;
}

// The frame the window manager draws follows the style bits.
void OnRealize(GtkWidget* window, gpointer) {
  const std::uint32_t style = desktop::RequestedWindow(0).style;
  int decorations = GDK_DECOR_BORDER;
  int functions = GDK_FUNC_MOVE;
  if ((style & kWindowCaption) == kWindowCaption) decorations |= GDK_DECOR_TITLE;
  if (style & kWindowSystemMenu) {
    decorations |= GDK_DECOR_MENU;
    functions |= GDK_FUNC_CLOSE;
  }
  if (style & kWindowMinimizeBox) {
    decorations |= GDK_DECOR_MINIMIZE;
    functions |= GDK_FUNC_MINIMIZE;
  }
  if (style & kWindowMaximizeBox) {
    decorations |= GDK_DECOR_MAXIMIZE;
    functions |= GDK_FUNC_MAXIMIZE;
  }
  if (style & kWindowSizingBorder) {
    decorations |= GDK_DECOR_RESIZEH;
    functions |= GDK_FUNC_RESIZE;
  }
  GdkWindow* const gdkWindow = gtk_widget_get_window(window);
  gdk_window_set_decorations(gdkWindow, static_cast<GdkWMDecoration>(decorations));
  gdk_window_set_functions(gdkWindow, static_cast<GdkWMFunction>(functions));
}

// Makes the recorded window a dialog on the desktop; false when it cannot be.
bool EnsureDialog() {
  if (dialog.window) return true;
  const desktop::WindowRequest& request = desktop::RequestedWindow(0);
  if (!request.open || !gtkui::Ready()) return false;
  InstallStyle();
  GtkWidget* const window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* const asWindow = GTK_WINDOW(window);
  gtk_widget_set_name(window, "talvenor-dialog");
  gtk_window_set_title(asWindow, request.caption.c_str());
  gtk_window_set_type_hint(asWindow, GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_resizable(asWindow, (request.style & kWindowSizingBorder) != 0);
  gtk_window_set_position(asWindow, (request.style & kWindowCentred) ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  GtkWidget* const fixed = gtk_fixed_new();
  gtk_widget_set_size_request(fixed, request.width, request.height);
  gtk_container_add(GTK_CONTAINER(window), fixed);
  g_signal_connect(window, "delete-event", G_CALLBACK(OnDeleteEvent), nullptr);
  g_signal_connect(window, "key-press-event", G_CALLBACK(OnKeyPress), nullptr);
  g_signal_connect(window, "realize", G_CALLBACK(OnRealize), nullptr);
  g_signal_connect_after(window, "focus-in-event", G_CALLBACK(OnFocusIn), nullptr);
  dialog.window = window;
  dialog.fixed = fixed;
  gtk_widget_show(fixed);
  gtk_window_present(asWindow);
  return true;
}

void Place(int n, Kind kind, GtkWidget* widget, int x, int y, int w, int h) {
  gtk_widget_set_size_request(widget, w, h);
  gtk_fixed_put(GTK_FIXED(dialog.fixed), widget, x, y);
  gtk_widget_show(widget);
  if (kind != Kind::Frame) {
    g_signal_connect(widget, "clicked", G_CALLBACK(OnClicked), GINT_TO_POINTER(n));
  }
  dialog.controls.push_back({n, kind, widget});
}

// A control of any other kind closes the open option group.
bool StartControl(int n) {
  if (!EnsureDialog() || FindControl(n)) return false;
  dialog.openGroup = nullptr;
  return true;
}

void DestroyDialog() {
  if (dialog.window) gtk_widget_destroy(dialog.window);
  for (GtkWidget* holder : dialog.groupHolders) {
    gtk_widget_destroy(holder);
    g_object_unref(holder);
  }
  dialog = Dialog{};
}

}  // namespace

namespace gtkui {

GtkWindow* LauncherWindow() { return dialog.window ? GTK_WINDOW(dialog.window) : nullptr; }

}  // namespace gtkui

Handle OpenAppWindow(int number, int, int, int w, int h, const std::string& caption,
                     std::uint32_t style) {
  if (number != 0 || w <= 0 || h <= 0) return 0;
  CloseAppWindow(number);
  if (!gtkui::Ready()) return 0;
  desktop::WindowRequest& request = desktop::RequestedWindow(number);
  request.open = true;
  request.width = w;
  request.height = h;
  request.caption = caption;
  request.style = style;
  return number + 1;
}

void CloseAppWindow(int number) {
  if (number != 0) return;
  const bool hadDialog = dialog.window != nullptr;
  DestroyDialog();
  desktop::RequestedWindow(number) = desktop::WindowRequest{};
  // The next window (the game's, opened by SDL) must not find this one still there.
  if (hadDialog) gtkui::Settle();
}

int WaitAppEvent() {
  // A quit signal wakes the wait within this time at the latest.
  const guint wake = g_timeout_add(gtkui::kSignalCheckMs, gtkui::KeepWaking, nullptr);
  while (dialog.events.empty() && dialog.window && !desktop::QuitSignalPending()) {
    // Once the dialog is on the screen, the time the player takes is free.
    if (gtk_widget_get_mapped(dialog.window)) desktop::StartVideoAhead();
    gtk_main_iteration_do(TRUE);
  }
  g_source_remove(wake);
  // A quit signal is the close box, ahead of anything pending; with no window left
  // there is nothing to wait for either.
  if (desktop::TakeQuitSignal() || dialog.events.empty()) {
    dialog.events.clear();
    dialog.lastObject = 0;
    return kEventClose;
  }
  const QueuedEvent event = dialog.events.front();
  dialog.events.pop_front();
  dialog.lastObject = event.object;
  return event.code;
}

int LastEventObject() { return dialog.lastObject; }

void AddFrameControl(int n, int x, int y, int w, int h, const std::string& text, int) {
  if (!StartControl(n)) return;
  Place(n, Kind::Frame, gtk_frame_new(text.c_str()), x, y, w, h);
}

void AddOptionControl(int n, int x, int y, int w, int h, const std::string& text) {
  GtkWidget* holder = dialog.openGroup;
  if (!StartControl(n)) return;
  if (!holder) {
    holder = gtk_radio_button_new(nullptr);
    g_object_ref_sink(holder);
    dialog.groupHolders.push_back(holder);
  }
  Place(n, Kind::Option,
        gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(holder), text.c_str()), x, y, w,
        h);
  dialog.openGroup = holder;
}

void AddCheckBoxControl(int n, int x, int y, int w, int h, const std::string& text) {
  if (!StartControl(n)) return;
  Place(n, Kind::CheckBox, gtk_check_button_new_with_label(text.c_str()), x, y, w, h);
}

void AddButtonControl(int n, int x, int y, int w, int h, const std::string& text) {
  if (!StartControl(n)) return;
  Place(n, Kind::Button, gtk_button_new_with_label(text.c_str()), x, y, w, h);
}

void SetControlState(int n, int state) {
  const Control* const control = FindControl(n);
  if (!control || (control->kind != Kind::Option && control->kind != Kind::CheckBox)) return;
  GtkToggleButton* const toggle = GTK_TOGGLE_BUTTON(control->widget);
  dialog.quiet = true;
  if (control->kind == Kind::CheckBox || state) {
    gtk_toggle_button_set_active(toggle, state != 0);
  } else if (gtk_toggle_button_get_active(toggle)) {
    // Unchecking an option leaves its group with none checked.
    GSList* const group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(control->widget));
    for (const GSList* member = group; member; member = member->next) {
      GtkWidget* const widget = GTK_WIDGET(member->data);
      if (!gtk_widget_get_parent(widget)) {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget), TRUE);
        break;
      }
    }
  }
  dialog.quiet = false;
}

int GetControlState(int n) {
  const Control* const control = FindControl(n);
  if (!control || (control->kind != Kind::Option && control->kind != Kind::CheckBox)) return 0;
  return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(control->widget)) ? 1 : 0;
}

void FocusControl(int n) {
  if (const Control* const control = FindControl(n)) gtk_widget_grab_focus(control->widget);
}

namespace desktop {

void ShutdownWindows() {
  if (!dialog.window) return;
  DestroyDialog();
  gtkui::Settle();
}

}  // namespace desktop
