// Whether a window manager looks after the program's window. Full screen is a request
// to the manager; where none runs (a bare X server, a kiosk), nobody answers it, and the
// window covers the screen by moving and sizing itself instead.
#pragma once

struct SDL_Window;

namespace render {

// On X11, whether the root window names a running manager that follows the desktop's
// window-manager conventions; on any other system, where windows always have one, true.
bool windowManagerRuns(SDL_Window* window);

// On X11, asks the manager to show `window`, not shown yet, at full screen from the moment
// it maps, as the desktop's conventions let a window say before it first shows; true where
// that was asked. SDL is not told: its own request, made once the window shows, waits for
// the manager to move and size the window again, which held every start 5 to 10 ms.
bool askFullScreenOnMapping(SDL_Window* window);
// Whether windows are X11 ones, of which that can be asked; needs SDL's video started.
bool canAskFullScreenOnMapping();
// Asks the manager to take a window shown full screen that way back to its own size.
void askToLeaveFullScreen(SDL_Window* window);

}  // namespace render
