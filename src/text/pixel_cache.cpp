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
        rebuild(*key, bounds, content);
    }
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
    if (!key || (surface_ && *key == key_)) return false;
    lastAsked_ = *key;
    rebuild(*key, bounds, content);
    return true;
}

void PixelCache::rebuild(const Key& key, const rt::Rect& bounds, const std::function<void(cairo_t*, double)>& content) {
    if (surface_) cairo_surface_destroy(surface_);
    const double left = key.fractionX + std::min(bounds.x * key.scaleX, (bounds.x + bounds.w) * key.scaleX);
    const double top = key.fractionY + std::min(bounds.y * key.scaleY, (bounds.y + bounds.h) * key.scaleY);
    originX_ = static_cast<int>(std::floor(left)) - 1;
    originY_ = static_cast<int>(std::floor(top)) - 1;
    const int width = static_cast<int>(std::ceil(std::abs(bounds.w * key.scaleX))) + 3;
    const int height = static_cast<int>(std::ceil(std::abs(bounds.h * key.scaleY))) + 3;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface_);
    cairo_translate(cr, key.fractionX - originX_, key.fractionY - originY_);
    cairo_scale(cr, key.scaleX, key.scaleY);
    content(cr, 1);
    cairo_destroy(cr);
    key_ = key;
}

}  // namespace text
