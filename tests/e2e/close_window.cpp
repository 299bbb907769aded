// Asks every top-level window on $DISPLAY that takes WM_DELETE_WINDOW to
// close, as a window manager's close button does (there is no window
// manager under the test's Xvfb, and xdotool only destroys windows).
// Exit code 0 when at least one window was asked, 1 when none takes the
// message, 2 when the display cannot be opened.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>

namespace {

bool takes_delete(Display* d, Window w, Atom delete_window) {
  Atom* protocols = nullptr;
  int count = 0;
  if (!XGetWMProtocols(d, w, &protocols, &count)) return false;
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || protocols[i] == delete_window;
  XFree(protocols);
  return found;
}

void ask_to_close(Display* d, Window w, Atom protocols, Atom delete_window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(delete_window);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
}

}  // namespace

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "close_window: cannot open the display\n");
    return 2;
  }
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom delete_window = XInternAtom(d, "WM_DELETE_WINDOW", False);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  int asked = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      if (!takes_delete(d, children[i], delete_window)) continue;
      ask_to_close(d, children[i], protocols, delete_window);
      ++asked;
    }
    XFree(children);
  }
  XFlush(d);
  XCloseDisplay(d);
  if (asked == 0) std::fprintf(stderr, "close_window: no window takes WM_DELETE_WINDOW\n");
  return asked > 0 ? 0 : 1;
}
