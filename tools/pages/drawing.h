// Small drawing helpers shared by the page and its figures.
#pragma once

#include <cstdint>

#include <cairo.h>

#include "runtime/geometry.h"

namespace pages {

void setColour(cairo_t* cr, std::uint32_t rgb, double alpha = 1);
void roundedRect(cairo_t* cr, const rt::Rect& r, double radius);
void fillRect(cairo_t* cr, const rt::Rect& r, std::uint32_t rgb, double alpha = 1);
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, std::uint32_t rgb, double width);

}  // namespace pages
