// Laid-out text rasterised once at the device's scale and copied to the target on each
// redraw. Only unrotated drawing is cached; the cache is made once two draws in a row
// ask for the same device scale and sub-pixel origin, so that animated scaling draws
// directly instead of rebuilding it every frame, or ahead of a draw that is known to come,
// a band of rows at a time.
#pragma once

#include <functional>
#include <optional>

#include <cairo.h>

#include "runtime/geometry.h"

namespace text {

class PixelCache {
public:
    PixelCache() = default;
    ~PixelCache();
    PixelCache(const PixelCache&) = delete;
    PixelCache& operator=(const PixelCache&) = delete;

    // Draws `content` (covering `bounds` in user coordinates) through the cache. `serial`
    // names the content; a new serial throws the old pixels away.
    void paint(cairo_t* cr, double opacity, const rt::Rect& bounds, unsigned long serial,
               const std::function<void(cairo_t*, double opacity)>& content);
    // Rasterises the next band of rows of `content` for a paint at the current matrix of
    // `cr`, so that once all are there the first paint there copies pixels; whether it did,
    // false when they are there already or the matrix is one that is never cached. A paint
    // there before the last band rasterises the rest at once.
    bool prepare(cairo_t* cr, const rt::Rect& bounds, unsigned long serial,
                 const std::function<void(cairo_t*, double opacity)>& content);

private:
    struct Key {
        double scaleX = 0, scaleY = 0, fractionX = 0, fractionY = 0;
        unsigned long serial = 0;
        bool operator==(const Key&) const = default;
    };

    // The key for drawing at `cr`'s matrix, none where drawing there is never cached.
    static std::optional<Key> keyFor(cairo_t* cr, const rt::Rect& bounds, unsigned long serial);
    // A new surface for `key`, no rows of it rasterised yet.
    void begin(const Key& key, const rt::Rect& bounds);
    // Rasterises `rows` more rows of the surface begun, or all that are left.
    void rasterise(int rows, const std::function<void(cairo_t*, double)>& content);

    cairo_surface_t* surface_ = nullptr;
    Key key_;
    Key lastAsked_;
    int originX_ = 0;  // device pixel of the surface's corner, from the whole-pixel origin
    int originY_ = 0;
    int rowsDone_ = 0;  // rows of the surface rasterised; all of them once it can be copied
};

}  // namespace text
