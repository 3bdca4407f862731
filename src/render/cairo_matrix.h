// The runtime's matrices as cairo's, and back.
#pragma once

#include <cairo.h>

#include "runtime/geometry.h"

namespace render {

inline cairo_matrix_t toCairo(const rt::Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

inline rt::Matrix fromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

}  // namespace render
