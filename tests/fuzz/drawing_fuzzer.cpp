// The drawing form: any bytes are refused with a reason, or read into a drawing that writes
// back to what it read and paints, whole and in part, without leaving cairo in an error;
// painted stopping at every call, as a page paints between frames, it goes on to its end
// with the pixels it has painted at once; its painting in bands is estimated as a number.
// The checksum is made to match first, so that changes reach the tables behind it.
#include <cairo.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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

    // Each call paints an operation, or a run of a long path's rows, at least. Both go onto
    // a ground already painted: onto a target it knows to be clear, cairo composites a level
    // apart here and there, and a path painted in runs finds it so only in its first run.
    const render::DrawingSubpaths subpaths(model);
    cairo_surface_t* stopping = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 24);
    for (cairo_surface_t* target : {surface, stopping}) {
        cairo_t* painter = cairo_create(target);
        cairo_set_operator(painter, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(painter, 0.2, 0.4, 0.6, 0.8);
        cairo_paint(painter);
        cairo_set_operator(painter, CAIRO_OPERATOR_OVER);
        {
            render::DrawingPainting painting(model, subpaths, painter, 24, 24);
            const auto deadline = target == surface ? render::kNoDeadline : std::chrono::steady_clock::now();
            std::size_t calls = 1;
            while (!painting.paintUntil(deadline)) FUZZ_CHECK(++calls <= 64 * (model.ops.size() + 1));
            FUZZ_CHECK(painting.painted(error));
        }
        FUZZ_CHECK(cairo_status(painter) == CAIRO_STATUS_SUCCESS);
        cairo_destroy(painter);
        cairo_surface_flush(target);
    }
    FUZZ_CHECK(std::memcmp(cairo_image_surface_get_data(surface), cairo_image_surface_get_data(stopping),
                           std::size_t(cairo_image_surface_get_stride(surface)) * 24) == 0);
    cairo_surface_destroy(stopping);
    cairo_surface_destroy(surface);
    return 0;
}
