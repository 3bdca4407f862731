// Turns an SVG document into a drawing (render/drawing_format.h) by catching what librsvg
// draws for it, and checks the drawing against librsvg's own pixels:
//   make_drawings SVG DRAWING
//       writes DRAWING; fails when the document needs what a drawing cannot hold, or when
//       the drawing painted at the document's own size differs from librsvg's picture by
//       more than kMostDifference in any channel of any pixel
//   make_drawings --compare SVG DRAWING SCALE...
//       prints, for each scale, the largest difference in any channel between librsvg's
//       picture of SVG and the program's painting of DRAWING at that scale, and how many
//       pixels differ at all
//   make_drawings --unpacked DRAWING...
//       writes each DRAWING again with its body stored as it is, not deflated: for a site,
//       whose server compresses what it sends, so that reading a page inflates nothing
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "render/drawing_artwork.h"
#include "render/drawing_format.h"
#include "svg_capture.h"

namespace {

// Levels of a channel (of 255) by which a drawing may differ from librsvg's picture: cairo
// draws both, and they differ only where a point stored in 32 bits lands on the other side
// of a sixteenth of a pixel.
constexpr int kMostDifference = 2;

std::string slurp(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ok = bool(in) || in.eof();
    return bytes.str();
}

struct Difference {
    int most = 0;
    long pixels = 0;
};

Difference compare(cairo_surface_t* a, cairo_surface_t* b) {
    Difference d;
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    for (int y = 0; y < height; ++y) {
        const auto* ra = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
        const auto* rb = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
        for (int x = 0; x < width * 4; x += 4) {
            int most = 0;
            for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(int(ra[x + c]) - int(rb[x + c])));
            d.most = std::max(d.most, most);
            d.pixels += most > 0;
        }
    }
    return d;
}

// The drawing painted into a box of `width` by `height` at the origin of an image of that
// size rounded up.
cairo_surface_t* paintDrawing(const render::DrawingModel& model, double width, double height) {
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::ceil(width)), int(std::ceil(height)));
    cairo_t* cr = cairo_create(image);
    std::string error;
    if (!render::paintDrawing(model, cr, width, height, error)) std::fprintf(stderr, "make_drawings: %s\n", error.c_str());
    cairo_destroy(cr);
    cairo_surface_flush(image);
    return image;
}

int convert(const char* svgFile, const char* drawingFile) {
    bool read = false;
    const std::string bytes = slurp(svgFile, read);
    if (!read || bytes.empty()) {
        std::fprintf(stderr, "make_drawings: %s cannot be read\n", svgFile);
        return 1;
    }
    render::DrawingModel model;
    cairo_surface_t* expected = nullptr;
    std::string error;
    if (!drawings::captureSvg(bytes, model, expected, error)) {
        std::fprintf(stderr, "make_drawings: %s: %s\n", svgFile, error.c_str());
        return 1;
    }
    const std::string encoded = render::encodeDrawing(model);
    render::DrawingModel decoded;
    if (!render::decodeDrawing(encoded, decoded, error)) {
        std::fprintf(stderr, "make_drawings: %s: the drawing made of it does not read back: %s\n", svgFile, error.c_str());
        cairo_surface_destroy(expected);
        return 1;
    }
    cairo_surface_t* painted = paintDrawing(decoded, decoded.width, decoded.height);
    const Difference d = compare(expected, painted);
    cairo_surface_destroy(painted);
    cairo_surface_destroy(expected);
    if (d.most > kMostDifference) {
        std::fprintf(stderr, "make_drawings: %s: the drawing differs from the document by %d levels in %ld pixels\n",
                     svgFile, d.most, d.pixels);
        return 1;
    }
    const std::filesystem::path target = drawingFile;
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary);
    out << encoded;
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_drawings: %s cannot be written\n", drawingFile);
        return 1;
    }
    return 0;
}

int compareAtScales(const char* svgFile, const char* drawingFile, char** scales, int count) {
    bool read = false;
    const std::string svg = slurp(svgFile, read), drawing = slurp(drawingFile, read);
    GError* failure = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure);
    render::DrawingModel model;
    std::string error;
    if (!handle || !render::decodeDrawing(drawing, model, error)) {
        std::fprintf(stderr, "make_drawings: %s or %s cannot be read\n", svgFile, drawingFile);
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        const double scale = std::atof(scales[i]);
        const int width = std::max(1, int(std::lround(model.width * scale)));
        const int height = std::max(1, int(std::lround(model.height * scale)));
        cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(expected);
        const RsvgRectangle viewport{0, 0, double(width), double(height)};
        rsvg_handle_render_document(handle, cr, &viewport, nullptr);
        cairo_destroy(cr);
        cairo_surface_flush(expected);
        cairo_surface_t* painted = paintDrawing(model, width, height);
        const Difference d = compare(expected, painted);
        std::printf("%s at %s (%d x %d): largest difference %d, %ld pixels differ\n", svgFile, scales[i], width, height,
                    d.most, d.pixels);
        cairo_surface_destroy(painted);
        cairo_surface_destroy(expected);
    }
    g_object_unref(handle);
    return 0;
}

int unpack(char** files, int count) {
    for (int i = 0; i < count; ++i) {
        bool read = false;
        const std::string bytes = slurp(files[i], read);
        render::DrawingModel model;
        std::string error;
        if (!read || !render::decodeDrawing(bytes, model, error)) {
            std::fprintf(stderr, "make_drawings: %s cannot be read: %s\n", files[i], error.c_str());
            return 1;
        }
        std::ofstream out(files[i], std::ios::binary | std::ios::trunc);
        out << render::encodeDrawing(model, false);
        out.close();
        if (!out) {
            std::fprintf(stderr, "make_drawings: %s cannot be written\n", files[i]);
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--unpacked") return unpack(argv + 2, argc - 2);
    if (argc >= 5 && std::string(argv[1]) == "--compare") return compareAtScales(argv[2], argv[3], argv + 4, argc - 4);
    if (argc == 3) return convert(argv[1], argv[2]);
    std::fprintf(stderr, "usage: make_drawings SVG DRAWING\n       make_drawings --compare SVG DRAWING SCALE...\n"
                         "       make_drawings --unpacked DRAWING...\n");
    return 2;
}
