#include "render/screen_guess.h"

#include <SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#endif

namespace render {

#if defined(SDL_VIDEO_DRIVER_X11)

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
}

ScreenGuess::~ScreenGuess() {
    if (connection_) XCloseDisplay(static_cast<Display*>(connection_));
}

#else

ScreenGuess::ScreenGuess() = default;
ScreenGuess::~ScreenGuess() = default;

#endif

}  // namespace render
