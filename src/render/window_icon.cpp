#include "render/window_icon.h"

#include <SDL.h>

#include <cstdint>

#include "render/cairo_handles.h"
#include "render/image_memory.h"
#include "render/prebuilt_raster.h"

namespace render {

SdlSurfaceHandle readWindowIcon(const std::filesystem::path& file, std::string& error) {
    const auto raster = readPrebuiltRaster(file);
    if (!raster) {
        error = file.string() + " is missing or damaged";
        return nullptr;
    }
    SurfaceHandle painted(newImageSurface(CAIRO_FORMAT_ARGB32, raster->width, raster->height));
    if (!inflatePrebuiltRaster(*raster, painted.get())) {
        error = file.string() + " is damaged";
        return nullptr;
    }
    SdlSurfaceHandle icon(SDL_CreateRGBSurfaceWithFormat(0, raster->width, raster->height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!icon) {
        error = SDL_GetError();
        return nullptr;
    }
    // cairo's pixels are premultiplied by their alpha; an icon's are not.
    const auto* from = cairo_image_surface_get_data(painted.get());
    const int stride = cairo_image_surface_get_stride(painted.get());
    for (int y = 0; y < raster->height; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(from + std::ptrdiff_t(y) * stride);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(icon->pixels) + std::ptrdiff_t(y) * icon->pitch);
        for (int x = 0; x < raster->width; ++x) {
            const std::uint32_t p = in[x], a = p >> 24;
            const auto straight = [&](int shift) { return a ? ((p >> shift & 0xff) * 255 + a / 2) / a : 0; };
            out[x] = a << 24 | straight(16) << 16 | straight(8) << 8 | straight(0);
        }
    }
    return icon;
}

}  // namespace render
