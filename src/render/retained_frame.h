// A frame kept from one present to the next, of a window's or a screen's pixel size, with
// the stage fitted into it and bars beside it. Each draw repaints only what changed since
// the last one, and says which rectangles those were, so that only they are presented.
#pragma once

#include <cairo.h>

#include <vector>

#include "render/cairo_handles.h"
#include "render/damage.h"
#include "render/renderer.h"
#include "runtime/stage.h"

namespace render {

class RetainedFrame {
public:
    // Brings the frame up to date with the stage at `width` x `height` pixels and returns
    // the rectangles repainted, none when nothing changed. A new size repaints everything.
    std::vector<PixelRect> draw(Renderer& renderer, const rt::Stage& stage, int width, int height);
    // The next draw repaints everything.
    void forget() { tracker_.forget(); }

    // ARGB32 pixels, every one opaque.
    cairo_surface_t* surface() const { return surface_.get(); }

private:
    SurfaceHandle surface_;
    DamageTracker tracker_;
};

// Paints the bars and the stage fitted into `width` x `height` of `cr`, whatever clip it has.
void paintFitted(cairo_t* cr, Renderer& renderer, const rt::Stage& stage, int width, int height);

}  // namespace render
