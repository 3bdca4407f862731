// The icon that a program's window carries (on X11 as _NET_WM_ICON, which task bars and
// window switchers show): the lesson's icon, painted into a prebuilt raster at build time,
// so that showing it needs no SVG decoding at run time.
#pragma once

#include <SDL_surface.h>

#include <filesystem>
#include <memory>
#include <string>

namespace render {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The icon in the prebuilt raster `file` as an SDL surface of unpremultiplied ARGB pixels;
// null, with the reason in `error`, where the raster is missing or does not read.
SdlSurfaceHandle readWindowIcon(const std::filesystem::path& file, std::string& error);

}  // namespace render
