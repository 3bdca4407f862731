#include "text/pixel_cache.h"

#include <algorithm>
#include <cmath>

namespace text {

PixelCache::~PixelCache() {
    if (surface_) cairo_surface_destroy(surface_);
}

std::optional<PixelCache::Key> PixelCache::keyFor(cairo_t* cr, const rt::Rect& bounds, unsigned long serial) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || bounds.empty()) return std::nullopt;
    return Key{m.xx, m.yy, m.x0 - std::floor(m.x0), m.y0 - std::floor(m.y0), serial};
}

namespace {

// A band rasterised ahead of a paint has about this many pixels: the finest anti-aliasing
// of a line of glyphs' outlines took a page throttled four times 15-20 ms a block.
constexpr int kPixelsPerBand = 8192;

}  // namespace

void PixelCache::paint(cairo_t* cr, double opacity, const rt::Rect& bounds, unsigned long serial,
                       const std::function<void(cairo_t*, double)>& content) {
    const std::optional<Key> key = keyFor(cr, bounds, serial);
    if (!key) {
        content(cr, opacity);
        return;
    }
    if (!(surface_ && *key == key_)) {
        const bool steady = *key == lastAsked_;
        lastAsked_ = *key;
        if (!steady) {
            content(cr, opacity);
            return;
        }
        begin(*key, bounds);
    }
    rasterise(cairo_image_surface_get_height(surface_), content);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, surface_, std::floor(m.x0) + originX_, std::floor(m.y0) + originY_);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

bool PixelCache::prepare(cairo_t* cr, const rt::Rect& bounds, unsigned long serial,
                         const std::function<void(cairo_t*, double)>& content) {
    const std::optional<Key> key = keyFor(cr, bounds, serial);
    if (!key) return false;
    if (!(surface_ && *key == key_)) {
        lastAsked_ = *key;
        begin(*key, bounds);
    } else if (rowsDone_ == cairo_image_surface_get_height(surface_)) {
        return false;
    }
    rasterise(std::max(1, kPixelsPerBand / cairo_image_surface_get_width(surface_)), content);
    return true;
}

void PixelCache::begin(const Key& key, const rt::Rect& bounds) {
    if (surface_) cairo_surface_destroy(surface_);
    const double left = key.fractionX + std::min(bounds.x * key.scaleX, (bounds.x + bounds.w) * key.scaleX);
    const double top = key.fractionY + std::min(bounds.y * key.scaleY, (bounds.y + bounds.h) * key.scaleY);
    originX_ = static_cast<int>(std::floor(left)) - 1;
    originY_ = static_cast<int>(std::floor(top)) - 1;
    const int width = static_cast<int>(std::ceil(std::abs(bounds.w * key.scaleX))) + 3;
    const int height = static_cast<int>(std::ceil(std::abs(bounds.h * key.scaleY))) + 3;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    key_ = key;
    rowsDone_ = 0;
}

// Each band through a clip to its whole rows, which leaves every pixel as rasterising the
// surface at once does.
void PixelCache::rasterise(int rows, const std::function<void(cairo_t*, double)>& content) {
    const int width = cairo_image_surface_get_width(surface_), height = cairo_image_surface_get_height(surface_);
    if (rowsDone_ == height) return;
    const int until = rows >= height - rowsDone_ ? height : rowsDone_ + rows;
    cairo_t* cr = cairo_create(surface_);
    if (rowsDone_ > 0 || until < height) {
        cairo_rectangle(cr, 0, rowsDone_, width, until - rowsDone_);
        cairo_clip(cr);
    }
    cairo_translate(cr, key_.fractionX - originX_, key_.fractionY - originY_);
    cairo_scale(cr, key_.scaleX, key_.scaleY);
    content(cr, 1);
    cairo_destroy(cr);
    rowsDone_ = until;
}

}  // namespace text
