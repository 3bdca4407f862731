#include "render/screen_guess.h"

#include <SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xrandr.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace render {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Xft.dpi from the resource database that the desktop put on the display (read when the
// connection opened), over the 96 dots an inch of a scale of one; 1 where it is not set or
// not a number.
double desktopScale(Display* display) {
    const char* resources = XResourceManagerString(display);
    if (!resources) return 1;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    double dpi = 0;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        const char* text = value.addr;
        const auto read = std::from_chars(text, text + std::strlen(text), dpi);
        if (read.ec != std::errc{} || !std::isfinite(dpi)) dpi = 0;
    }
    XrmDestroyDatabase(database);
    return std::max(1.0, dpi / 96);
}

}  // namespace

ScreenGuess::ScreenGuess() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    connection_ = display;
    // SDL's first display is the primary monitor, or the first where none is primary; with
    // no monitors to tell of, the screen is one.
    int count = 0;
    int events = 0, errors = 0;
    XRRMonitorInfo* monitors =
        XRRQueryExtension(display, &events, &errors) ? XRRGetMonitors(display, DefaultRootWindow(display), True, &count)
                                                     : nullptr;
    if (monitors && count > 0) {
        const XRRMonitorInfo* chosen = &monitors[0];
        for (int i = 0; i < count; ++i)
            if (monitors[i].primary) chosen = &monitors[i];
        size_ = SDL_Point{chosen->width, chosen->height};
    } else {
        const int screen = DefaultScreen(display);
        size_ = SDL_Point{DisplayWidth(display, screen), DisplayHeight(display, screen)};
    }
    if (monitors) XRRFreeMonitors(monitors);
    if (size_->x <= 0 || size_->y <= 0) size_.reset();
    scale_ = desktopScale(display);
}

ScreenGuess::~ScreenGuess() {
    if (connection_) XCloseDisplay(static_cast<Display*>(connection_));
}

#else

ScreenGuess::ScreenGuess() = default;
ScreenGuess::~ScreenGuess() = default;

#endif

}  // namespace render
