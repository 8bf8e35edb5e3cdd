// A small X11 tool for the real-window tests:
//   xwin close TITLE        asks the window to close, as a window manager's close button does
//   xwin shot TITLE FILE    writes what the window shows as a PNG
// xdotool cannot do either: its windowclose destroys the window behind the program's back.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Depth-first search that returns w when its WM_NAME equals title exactly, otherwise the first
// match among its children in XQueryTree order, or 0 when none matches.
Window findByTitle(Display* d, Window w, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    const bool match = title == name;
    // The name is freed before the match is acted on, so it is released on both paths.
    XFree(name);
    if (match) return w;
  }
  Window root, parent, *kids = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &kids, &n)) {
    // The loop stops at the first hit, so of several windows with the same title only the first
    // found is used.
    for (unsigned i = 0; i < n && !found; ++i) found = findByTitle(d, kids[i], title);
    if (kids) XFree(kids);
  }
  return found;
}

int close(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  // WM_PROTOCOLS carrying WM_DELETE_WINDOW is a polite request: the program decides whether and
  // how to close.
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created w.
  XSendEvent(d, w, False, NoEventMask, &e);
  // XSync flushes and waits so the message is delivered before the display is closed.
  XSync(d, False);
  return 0;
}

int shot(Display* d, Window w, const char* file) {
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!img) return 1;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, a.width, a.height);
  auto* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < a.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    // Each X pixel value is stored as one 32-bit word of cairo's RGB24 layout.
    for (int x = 0; x < a.width; ++x) row[x] = static_cast<uint32_t>(XGetPixel(img, x, y));
  }
  // Cairo must be told its buffer was written directly before it reads it for the PNG.
  cairo_surface_mark_dirty(s);
  const bool ok = cairo_surface_write_to_png(s, file) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  XDestroyImage(img);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 marks bad usage, while 1 marks runtime failures such as no display or no matching
  // window.
  const bool isClose = argc == 3 && std::strcmp(argv[1], "close") == 0;
  const bool isShot = argc == 4 && std::strcmp(argv[1], "shot") == 0;
  if (!isClose && !isShot) {
    std::fprintf(stderr, "usage: xwin close TITLE | xwin shot TITLE FILE\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "xwin: no display\n");
    return 1;
  }
  const Window w = findByTitle(d, DefaultRootWindow(d), argv[2]);
  int rc = 1;
  if (!w) {
    std::fprintf(stderr, "xwin: no window titled '%s'\n", argv[2]);
  } else {
    rc = isClose ? close(d, w) : shot(d, w, argv[3]);
  }
  XCloseDisplay(d);
  return rc;
}
