// The ten transition effects, drawn around an object's own drawing from the description
// that the runtime keeps on the object.
#pragma once

#include <cairo.h>

#include <functional>

#include "runtime/display_object.h"

namespace render {

// The part of an effect that moves the object within its parent, in the parent's
// coordinates, and that move applied to `cr`, which stands in the parent's coordinates.
rt::Matrix effectMove(const rt::DisplayObject& object, const rt::Transition& transition);
void moveForEffect(cairo_t* cr, const rt::DisplayObject& object, const rt::Transition& transition);

// Draws the object, through `drawObject(alpha)`, as the effect shows it at this moment:
// masked, faded, brightened, scaled or turned about the middle of what it draws. `cr`
// stands in the object's own coordinates.
void drawWithEffect(cairo_t* cr, const rt::DisplayObject& object, const rt::Transition& transition, double alpha,
                    const std::function<void(double alpha)>& drawObject);

}  // namespace render
