// Paints every drawing of the runnable tree's artwork at each size that rasters are prebuilt at,
// as the program paints it, into a prebuilt raster (render/prebuilt_raster.h):
//   make_rasters ASSETS_FOLDER
// reads ASSETS_FOLDER/art/*.drawing and writes ASSETS_FOLDER/<folder>/art/<name>.drawing.raster
// for each and each folder of kPrebuiltScales, leaving alone a raster already made from the same
// bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "render/artwork.h"
#include "render/cairo_handles.h"
#include "render/image_memory.h"
#include "render/prebuilt_raster.h"
#include "runtime/file_read.h"

namespace {

namespace fs = std::filesystem;

int side(double length) { return std::clamp(int(std::lround(length)), 1, 4096); }

// Makes `source`'s raster at `at` where it is missing or was made from other bytes; false,
// with the reason, when the artwork cannot be read or the raster written.
bool rasterise(const fs::path& assets, const std::string& source, const render::PrebuiltScale& at,
               std::string& error) {
    const fs::path file = assets / source;
    const auto bytes = rt::readFile(file, error);
    if (!bytes) return false;
    const std::uint64_t digest = render::artworkDigest(*bytes);
    const fs::path target = render::prebuiltRasterFile(assets, source, at);
    const auto artwork = render::Artwork::load(file, error);
    if (!artwork) return false;
    const int width = side(artwork->width() * at.scale), height = side(artwork->height() * at.scale);
    if (const auto made = render::readPrebuiltRaster(target))
        if (made->digest == digest && made->width == width && made->height == height) return true;
    render::SurfaceHandle image(render::newImageSurface(CAIRO_FORMAT_ARGB32, width, height));
    render::ContextHandle cr(cairo_create(image.get()));
    if (!artwork->paint(cr.get(), width, height, error)) return false;
    fs::create_directories(target.parent_path());
    return render::writePrebuiltRaster(image.get(), digest, target, error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_rasters ASSETS_FOLDER\n");
        return 2;
    }
    const fs::path assets = argv[1];
    std::vector<std::string> sources;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(assets / "art", ec))
        if (entry.path().extension() == ".drawing") sources.push_back("art/" + entry.path().filename().string());
    if (ec) {
        std::fprintf(stderr, "make_rasters: cannot list %s: %s\n", (assets / "art").string().c_str(), ec.message().c_str());
        return 1;
    }
    std::sort(sources.begin(), sources.end());
    bool ok = true;
    for (const std::string& source : sources)
        for (const render::PrebuiltScale& at : render::kPrebuiltScales) {
            std::string error;
            if (rasterise(assets, source, at, error)) continue;
            std::fprintf(stderr, "make_rasters: %s: %s\n", source.c_str(), error.c_str());
            ok = false;
        }
    return ok ? 0 : 1;
}
