// Artwork in the drawing form (drawing_format.h), replayed with cairo: each operation is
// drawn as the build recorded it, under the box's fit of the view box, and an operation
// that falls wholly outside the part of the target that can be drawn on is skipped, so that
// a band or the visible part of a large picture costs only what lies in it. A decoded
// drawing is never changed: any number of threads may paint it at once.
#pragma once

#include <memory>
#include <string>

#include "render/artwork.h"
#include "render/drawing_format.h"

namespace render {

// The drawing in `bytes`, checked whole; null with the reason in `error` when it is damaged.
std::unique_ptr<Artwork> decodeDrawingArtwork(const std::string& bytes, std::string& error);

// About how long painting the rows from `top`, `rows` of them, of `model` painted at
// `width` x `height` takes, in nanoseconds, as measured with cairo 1.16: each operation that
// reaches the rows costs for the share of its path's verbs that its box has there, and for
// the pixels it covers there, a gradient's several times a plain colour's.
double drawingBandCost(const DrawingModel& model, double width, double height, double top, double rows);

// Paints `model` over (0, 0)-(width, height) of `cr`'s user space. False, with the reason in
// `error`, when cairo refuses to draw on `cr`.
bool paintDrawing(const DrawingModel& model, cairo_t* cr, double width, double height, std::string& error);

}  // namespace render
