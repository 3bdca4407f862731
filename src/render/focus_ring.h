// The ring around the button that has the keyboard's focus. It follows the outline of the
// button's hit area, the shape the pointer reaches it in, at a few stage units' distance: a
// round ring round a disc, a rounded plate's ring round a plate. The hit area is painted
// into a mask at the device's resolution, and the ring is the band of pixels at the ring's
// distance from it, so any shape of artwork gets a ring of even width.
#pragma once

#include <cairo.h>

#include <memory>

#include "render/artwork_cache.h"
#include "render/cairo_handles.h"
#include "runtime/button.h"

namespace render {

class FocusRing {
public:
    // Draws the ring around `button` into `cr`, whose user space is stage units.
    void draw(cairo_t* cr, const rt::Button& button, ArtworkCache& artwork);

    // The box, in stage units, that the ring around `button` paints.
    static rt::Rect box(const rt::Button& button);

private:
    // What the ring drawn last was made for: the same button at the same scale and the same
    // fraction of a pixel draws the same ring, wherever it stands.
    struct Key {
        const rt::Button* button = nullptr;
        double a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;
        int width = 0, height = 0;
        bool operator==(const Key&) const = default;
    };

    std::weak_ptr<const rt::DisplayObject> button_;
    Key key_;
    SurfaceHandle ring_;
};

}  // namespace render
