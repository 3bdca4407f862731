#include "render/window_manager.h"

#include <SDL.h>

#include <string_view>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include "render/x11_window.h"

namespace render {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// A manager that has ended may leave its property naming a window that is gone: asking
// about that window is then an error, which must not end the program.
bool xErrorSeen = false;
int noteXError(Display*, XErrorEvent*) {
    xErrorSeen = true;
    return 0;
}

// The window that `property` of `window` names, or None.
Window windowProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        named = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return named;
}

}  // namespace
#endif

bool windowManagerRuns(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = x11Of(window).display;
    if (!display) return true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    const Window child = windowProperty(display, DefaultRootWindow(display), check);
    if (child == None) return false;
    // A running manager's window names itself the same way.
    XSync(display, False);
    xErrorSeen = false;
    const auto previous = XSetErrorHandler(noteXError);
    const Window self = windowProperty(display, child, check);
    XSync(display, False);
    XSetErrorHandler(previous);
    return !xErrorSeen && self == child;
#else
    (void)window;
    return true;
#endif
}

bool askFullScreenOnMapping(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const X11Window x = x11Of(window);
    if (!x.display) return false;
    const Atom fullScreen = XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(x.display, x.window, XInternAtom(x.display, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&fullScreen), 1);
    return true;
#else
    (void)window;
    return false;
#endif
}

bool canAskFullScreenOnMapping() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "x11";
#else
    return false;
#endif
}

void askToLeaveFullScreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const X11Window x = x11Of(window);
    if (!x.display) return;
    // A mapped window's state is the manager's: the window asks it by a message to the root.
    constexpr long kRemove = 0;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x.window;
    event.xclient.message_type = XInternAtom(x.display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = kRemove;
    event.xclient.data.l[1] = long(XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = 1;  // from an application
    XSendEvent(x.display, DefaultRootWindow(x.display), False, SubstructureNotifyMask | SubstructureRedirectMask,
               &event);
    XFlush(x.display);
#else
    (void)window;
#endif
}

}  // namespace render
