#include "render/window_copy.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace render {

namespace {

// A changed rectangle of at least this many pixels is copied out in bands, side by side.
constexpr long kBandedCopyPixels = 256 * 1024;

// Copies rectangles of the kept frame into the window's pixels, converting them to the
// window's format. A large one goes in bands on threads of their own: the first copy into a
// new window surface meets each of its pages for the first time, which costs more than the
// copy itself.
void copyOut(const std::vector<PixelRect>& damage, cairo_surface_t* image, SDL_Surface* target) {
    std::vector<PixelRect> parts;
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, kMostCopyThreads);
    bool banded = false;
    for (const PixelRect& r : damage) {
        const int bands = long(r.w) * r.h >= kBandedCopyPixels ? threads : 1;
        banded = banded || bands > 1;
        const int rows = (r.h + bands - 1) / bands;
        for (int top = 0; top < r.h; top += rows) parts.push_back({r.x, r.y + top, r.w, std::min(rows, r.h - top)});
    }
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    auto* out = static_cast<unsigned char*>(target->pixels);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t k; (k = next++) < parts.size();) {
            const PixelRect& r = parts[k];
            // cairo's ARGB32 is a native-endian 32-bit word per pixel, which is SDL's ARGB8888.
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, pixels + std::ptrdiff_t(r.y) * stride + r.x * 4,
                              stride, target->format->format,
                              out + std::ptrdiff_t(r.y) * target->pitch + r.x * target->format->BytesPerPixel,
                              target->pitch);
        }
    };
    std::vector<std::thread> helpers;
    if (banded)
        for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
}

}  // namespace

void showFrameRects(SDL_Window* window, SDL_Surface* target, cairo_surface_t* frame,
                    const std::vector<PixelRect>& damage) {
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    copyOut(damage, frame, target);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    std::vector<SDL_Rect> rects;
    for (const PixelRect& r : damage) rects.push_back({r.x, r.y, r.w, r.h});
    SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
}

}  // namespace render
