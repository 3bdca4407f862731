#include "page_sheet.h"

#include <cairo-svg.h>

namespace pages {

PageSheet::PageSheet(const std::filesystem::path& file)
    : surface_(cairo_svg_surface_create(file.c_str(), kPageWidth, kPageHeight)), cr_(cairo_create(surface_)) {
    // The page's size in the file is in plain user units, the same as its view box.
    cairo_svg_surface_set_document_unit(surface_, CAIRO_SVG_UNIT_USER);
    cairo_svg_surface_restrict_to_version(surface_, CAIRO_SVG_VERSION_1_1);
}

PageSheet::~PageSheet() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool PageSheet::finish() {
    const bool drawn = cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_finish(surface_);
    return drawn && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

}  // namespace pages
