// The X11 display connection and window that SDL made for a window, where SDL runs on X11:
// for what the desktop expects of a window that SDL does not do itself.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>

namespace render {

struct X11Window {
    Display* display = nullptr;  // null where the window is not an X11 one
    Window window = 0;
};

inline X11Window x11Of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

}  // namespace render
#endif
