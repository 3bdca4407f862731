// How the changed rectangles of a window's kept frame reach the screen, one file per system:
// through SDL's window surface, converted to its format, or in a page straight into the
// canvas, whose own copy through SDL converts every pixel of the canvas in JavaScript at
// every present.
#pragma once

#include <SDL.h>
#include <cairo.h>

#include <vector>

#include "render/damage.h"

namespace render {

// Threads that a large copy to the window is shared among, at most.
inline constexpr int kMostCopyThreads = 4;

// Shows the rectangles `damage` of `frame`, an ARGB32 image of the window's pixel size, in
// `window`, whose surface is `target`.
void showFrameRects(SDL_Window* window, SDL_Surface* target, cairo_surface_t* frame,
                    const std::vector<PixelRect>& damage);

}  // namespace render
