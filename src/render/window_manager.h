// Whether a window manager looks after the program's window. Full screen is a request
// to the manager; where none runs (a bare X server, a kiosk), nobody answers it, and the
// window covers the screen by moving and sizing itself instead.
#pragma once

struct SDL_Window;

namespace render {

// On X11, whether the root window names a running manager that follows the desktop's
// window-manager conventions; on any other system, where windows always have one, true.
bool windowManagerRuns(SDL_Window* window);

}  // namespace render
