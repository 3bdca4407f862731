// One printed page drawn through cairo into an SVG file: A4 portrait, 595 × 842 units,
// with nothing in it but paths and fills (text arrives as glyph outlines).
#pragma once

#include <filesystem>

#include <cairo.h>

namespace pages {

inline constexpr double kPageWidth = 595;
inline constexpr double kPageHeight = 842;

class PageSheet {
public:
    explicit PageSheet(const std::filesystem::path& file);
    ~PageSheet();
    PageSheet(const PageSheet&) = delete;
    PageSheet& operator=(const PageSheet&) = delete;

    cairo_t* cr() const { return cr_; }
    // Writes the rest of the file; false when drawing or writing failed.
    bool finish();

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace pages
