// Draws the words of the viewer's notice that the layout library cannot be had, with the
// program's own text engine and fonts, as SVG artwork whose glyphs are outlines, for a
// process in which the engine is not loaded.
// usage: make_notice_art PROGRAM_FOLDER OUTPUT.svg
#include <cairo-svg.h>

#include <cstdio>

#include "runtime/module.h"
#include "runtime/text_node.h"
#include "text/text_maker_install.h"
#include "viewer/startup/unavailable_notice.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER OUTPUT.svg\n", argv[0]);
        return 2;
    }
    rt::setProgramFolder(argv[1]);
    text::installTextMaker();
    rt::TextRequest request = viewer::unavailableNotice();
    const rt::Rect box = request.box;
    request.box.x = request.box.y = 0;
    const auto words = rt::makeText(request);
    if (!words || words->type() != rt::NodeType::Text) {
        std::fprintf(stderr, "%s: the text engine made no text\n", argv[0]);
        return 1;
    }
    cairo_surface_t* surface = cairo_svg_surface_create(argv[2], box.w, box.h);
    cairo_t* cr = cairo_create(surface);
    static_cast<const rt::TextNode&>(*words).paint(cr, 1);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) std::fprintf(stderr, "%s: %s cannot be written\n", argv[0], argv[2]);
    return ok ? 0 : 1;
}
