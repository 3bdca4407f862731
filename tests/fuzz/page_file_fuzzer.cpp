// The decoding of page files, drawings or PNG as their first bytes say: any bytes give a
// picture of a page's size that paints, or a reason.
#include <cairo.h>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "render/drawing_format.h"
#include "render/picture_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto kind = render::looksLikeDrawing(bytes) ? render::Artwork::Kind::Drawing : render::Artwork::Kind::Png;
    std::string error;
    const auto picture = render::decodePicture(bytes, kind, error);
    if (!picture) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(picture->width() > 0 && picture->width() <= 16384);
    FUZZ_CHECK(picture->height() > 0 && picture->height() <= 16384);
    // A tile's size: the page is drawn whole, however large it says it is.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 36, 51);
    cairo_t* cr = cairo_create(surface);
    FUZZ_CHECK(picture->paint(cr, 36, 51, error));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
