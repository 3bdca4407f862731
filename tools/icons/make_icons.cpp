// Paints the lesson's icon, a drawing of the runnable tree, as square PNG files of the given
// sizes, for the web app manifest, whose installers ask for PNG icons:
//   make_icons DRAWING OUT_FOLDER SIZE...
// writes OUT_FOLDER/icon-SIZE.png for each size.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "render/artwork.h"
#include "render/cairo_handles.h"
#include "render/image_memory.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icons DRAWING OUT_FOLDER SIZE...\n");
        return 2;
    }
    std::string error;
    const auto artwork = render::Artwork::load(argv[1], error);
    if (!artwork) {
        std::fprintf(stderr, "make_icons: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::filesystem::path folder = argv[2];
    std::filesystem::create_directories(folder);
    for (int i = 3; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        render::SurfaceHandle image(render::newImageSurface(CAIRO_FORMAT_ARGB32, size, size));
        render::ContextHandle cr(cairo_create(image.get()));
        const std::filesystem::path file = folder / ("icon-" + std::to_string(size) + ".png");
        if (!artwork->paint(cr.get(), size, size, error) ||
            cairo_surface_write_to_png(image.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "make_icons: %s cannot be made: %s\n", file.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
