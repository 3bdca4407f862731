#include "render/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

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
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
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

}  // namespace render
