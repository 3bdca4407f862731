// What librsvg draws for an SVG document, caught as the cairo calls it makes and kept as a
// drawing (render/drawing_format.h). The program that links this file takes the place of
// the cairo functions that build paths and draw: each notes what the call does for the
// context being captured and then calls cairo's own. A document that needs anything a
// drawing cannot hold (text, images, masks, groups, filters) is refused by name.
#pragma once

#include <cairo.h>

#include <string>

#include "render/drawing_format.h"

namespace drawings {

// Captures the document in `bytes`, drawing it meanwhile into `painted`, an ARGB32 image
// of its own size rounded up, for comparison. False, with the reason in `error`, for a
// document that cannot be read or held.
bool captureSvg(const std::string& bytes, render::DrawingModel& model, cairo_surface_t*& painted, std::string& error);

}  // namespace drawings
