// The drawing form: any bytes are refused with a reason, or read into a drawing that writes
// back to what it read and paints, whole and in part, without leaving cairo in an error,
// and whose painting in bands is estimated as a number.
// The checksum is made to match first, so that changes reach the tables behind it.
#include <cairo.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "render/drawing_artwork.h"
#include "render/drawing_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    constexpr std::size_t kHeader = 80, kChecksum = 76;
    if (size >= kHeader) {
        const auto crc = std::uint32_t(crc32(0, data + kHeader, uInt(size - kHeader)));
        for (int i = 0; i < 4; ++i) bytes[kChecksum + i] = char(crc >> (8 * i) & 0xff);
    }
    render::DrawingModel model;
    std::string error;
    if (!render::decodeDrawing(bytes, model, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const std::string plain = render::encodeDrawing(model, false);
    render::DrawingModel again;
    FUZZ_CHECK(render::decodeDrawing(plain, again, error));
    FUZZ_CHECK(render::encodeDrawing(again, false) == plain);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 24);
    cairo_t* cr = cairo_create(surface);
    FUZZ_CHECK(render::paintDrawing(model, cr, 24, 24, error));
    cairo_translate(cr, -7, -5);
    FUZZ_CHECK(render::paintDrawing(model, cr, 61, 37, error));
    FUZZ_CHECK(cairo_status(cr) == CAIRO_STATUS_SUCCESS);
    FUZZ_CHECK(std::isfinite(render::drawingBandCost(model, 61, 37, 12, 9)));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
