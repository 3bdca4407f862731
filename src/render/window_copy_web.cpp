#include "render/window_copy.h"

// Puts the rectangle (x, y, width, height) of an image of `imageWidth` x `imageHeight` pixels
// at `pixels`, RGBA bytes row after row, into the page's canvas where it stands in the image,
// as it is (web/page_library.js).
extern "C" void lesson_page_put_canvas_rect(const void* pixels, int imageWidth, int imageHeight, int x, int y,
                                            int width, int height);

namespace render {

// SDL's own copy is left out: each rectangle is converted into the window surface's pixels
// in the canvas's byte order and handed to the canvas from there. The frame is opaque, so
// its alpha is the canvas's.
void showFrameRects(SDL_Window*, SDL_Surface* target, cairo_surface_t* frame, const std::vector<PixelRect>& damage) {
    const unsigned char* pixels = cairo_image_surface_get_data(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    auto* out = static_cast<unsigned char*>(target->pixels);
    for (const PixelRect& r : damage) {
        // cairo's ARGB32 is a native-endian 32-bit word per pixel, which is SDL's ARGB8888;
        // the canvas's bytes R, G, B, A are SDL's ABGR8888 on a little-endian machine.
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, pixels + std::ptrdiff_t(r.y) * stride + r.x * 4, stride,
                          SDL_PIXELFORMAT_ABGR8888, out + std::ptrdiff_t(r.y) * target->pitch + r.x * 4,
                          target->pitch);
        lesson_page_put_canvas_rect(out, target->pitch / 4, target->h, r.x, r.y, r.w, r.h);
    }
}

}  // namespace render
