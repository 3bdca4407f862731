#include "render/desktop_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include "render/x11_window.h"

namespace render {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// A value of a start-up notification message, quoted, with its quotes and backslashes
// escaped.
std::string quoted(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace
#endif

std::string identifyWindow(SDL_Window* window, const WindowIdentity& identity) {
    const char* startup = std::getenv("DESKTOP_STARTUP_ID");
    const std::string startupId = startup ? startup : "";
#if defined(SDL_VIDEO_DRIVER_X11)
    const X11Window x = x11Of(window);
    if (!x.display) return startupId;
    char* title = const_cast<char*>(identity.title.c_str());
    XTextProperty name{};
    if (Xutf8TextListToTextProperty(x.display, &title, 1, XStdICCTextStyle, &name) == Success) {
        XSetWMName(x.display, x.window, &name);
        XSetWMIconName(x.display, x.window, &name);
        XFree(name.value);
    }
    XClassHint hint;
    hint.res_name = const_cast<char*>(identity.instance.c_str());
    hint.res_class = const_cast<char*>(identity.windowClass.c_str());
    XSetClassHint(x.display, x.window, &hint);
    if (!startupId.empty())
        XChangeProperty(x.display, x.window, XInternAtom(x.display, "_NET_STARTUP_ID", False),
                        XInternAtom(x.display, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(startupId.data()), int(startupId.size()));
#else
    (void)window;
    (void)identity;
#endif
    return startupId;
}

void completeStartup(SDL_Window* window, const std::string& startupId) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const X11Window x = x11Of(window);
    if (!x.display) return;
    // The message goes to the root window in pieces of 20 bytes, its closing zero byte
    // included: the first of type _NET_STARTUP_INFO_BEGIN, the others _NET_STARTUP_INFO,
    // each naming the sender's window.
    const std::string message = "remove: ID=" + quoted(startupId);
    const Window root = DefaultRootWindow(x.display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = x.display;
    event.xclient.window = x.window;
    event.xclient.format = 8;
    event.xclient.message_type = XInternAtom(x.display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(x.display, "_NET_STARTUP_INFO", False);
    constexpr std::size_t kPiece = sizeof event.xclient.data.b;
    for (std::size_t at = 0; at <= message.size(); at += kPiece) {
        std::memset(event.xclient.data.b, 0, kPiece);
        std::memcpy(event.xclient.data.b, message.data() + at, std::min(kPiece, message.size() - at));
        XSendEvent(x.display, root, False, PropertyChangeMask, &event);
        event.xclient.message_type = more;
    }
    XFlush(x.display);
#else
    (void)window;
    (void)startupId;
#endif
}

}  // namespace render
