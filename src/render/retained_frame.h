// A frame kept from one present to the next, of a window's or a screen's pixel size, with
// the stage fitted into it and bars beside it. Each draw repaints only what changed since
// the last one, and says which rectangles those were, so that only they are presented.
// Where a frame's drawing must not hold the program's one thread for long (a page), it can
// be drawn ahead of its present a band of rows at a time.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <vector>

#include "render/artwork.h"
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
    // Brings the frame up to date as far as it can before `deadline`, a band of rows at a
    // time: whether it is. The next draw paints what is left and anything changed since, and
    // returns these rectangles too. A band painted while the stage is between two states
    // shows the later one, and whatever differs from the first is repainted after it.
    bool drawUntil(Renderer& renderer, const rt::Stage& stage, int width, int height, Deadline deadline);
    // The next draw repaints everything.
    void forget() { tracker_.forget(); }

    // ARGB32 pixels, every one opaque.
    cairo_surface_t* surface() const { return surface_.get(); }

private:
    // A new surface where the size differs, which everything is painted into anew.
    void fitSize(int width, int height);
    // The damage since the stage was read last, which the next draw returns.
    std::vector<PixelRect> takeDamage(Renderer& renderer, const rt::Stage& stage, int width, int height);
    void paintRect(cairo_t* cr, const PixelRect& r, Renderer& renderer, const rt::Stage& stage) const;

    SurfaceHandle surface_;
    DamageTracker tracker_;
    std::vector<PixelRect> repainted_;  // since the last draw returned
    std::vector<PixelRect> bands_;      // of the damage taken last, left to paint from `nextBand_` on
    std::size_t nextBand_ = 0;
};

// Paints the bars and the stage fitted into `width` x `height` of `cr`, whatever clip it has.
void paintFitted(cairo_t* cr, Renderer& renderer, const rt::Stage& stage, int width, int height);

}  // namespace render
