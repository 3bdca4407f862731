#include "render/focus_ring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/cairo_matrix.h"
#include "render/colours.h"
#include "render/image_memory.h"
#include "runtime/shape.h"

namespace render {

namespace {

// In stage units: the distance from the hit area's outline to the middle of the ring, and
// the widths of the ring's line and of the pale halo under it.
constexpr double kGap = 4, kHaloWidth = 5, kLineWidth = 2.5;
// The halo's opacity.
constexpr double kHaloAlpha = 0.9;
// A ring larger than this in either direction is not drawn.
constexpr int kMaxSide = 4096;

// Paints where `object` and what it holds reach the pointer, opaque, into the mask `cr`:
// artwork where it is painted, anything else over its box.
void paintCoverage(cairo_t* cr, const rt::DisplayObject& object, const rt::Matrix& parent, ArtworkCache& artwork) {
    if (!object.visible()) return;
    const rt::Matrix m = parent * object.localMatrix();
    if (!m.invertible()) return;
    const cairo_matrix_t matrix = toCairo(m);
    cairo_set_matrix(cr, &matrix);
    if (object.type() == rt::NodeType::Shape) {
        const auto& shape = static_cast<const rt::Shape&>(object);
        artwork.draw(cr, shape.source(), shape.box(), 1);
    } else if (const rt::Rect own = object.contentBounds(); !own.empty()) {
        cairo_rectangle(cr, own.x, own.y, own.w, own.h);
        cairo_fill(cr);
    }
    for (const auto& child : object.children()) paintCoverage(cr, *child, m, artwork);
}

// The squared distance of each of the points of `f` to the nearest point whose cost in `f`
// is zero, along one line: the lower envelope of the parabolas rooted at each point
// (Felzenszwalb and Huttenlocher). `v` and `z` are room for the envelope.
void squaredDistances(const std::vector<double>& f, std::vector<double>& out, std::vector<std::size_t>& v,
                      std::vector<double>& z) {
    const std::size_t n = f.size();
    const auto meet = [&](std::size_t q, std::size_t p) {
        return ((f[q] + double(q) * double(q)) - (f[p] + double(p) * double(p))) / (2.0 * (double(q) - double(p)));
    };
    std::size_t k = 0;
    v[0] = 0;
    z[0] = -HUGE_VAL;
    z[1] = HUGE_VAL;
    for (std::size_t q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        while (s <= z[k]) s = meet(q, v[--k]);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = HUGE_VAL;
    }
    k = 0;
    for (std::size_t q = 0; q < n; ++q) {
        while (z[k + 1] < double(q)) ++k;
        const double offset = double(q) - double(v[k]);
        out[q] = offset * offset + f[v[k]];
    }
}

// How much of a pixel whose centre lies `distance` pixels from the outline a band of
// `halfWidth` either side of `middle` covers, with a pixel's width of smoothing.
double bandCover(double distance, double middle, double halfWidth) {
    return std::clamp(halfWidth - std::abs(distance - middle) + 0.5, 0.0, 1.0);
}

// The ring around the opaque part of the A8 `mask`, `scale` device pixels to a stage unit.
SurfaceHandle ringAround(cairo_surface_t* mask, double scale) {
    cairo_surface_flush(mask);
    const int width = cairo_image_surface_get_width(mask), height = cairo_image_surface_get_height(mask);
    const unsigned char* coverage = cairo_image_surface_get_data(mask);
    const int maskStride = cairo_image_surface_get_stride(mask);
    // Far enough that no pixel of the ring is taken for it.
    const double far = 4.0 * (double(width) * width + double(height) * height);
    std::vector<double> field(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            field[std::size_t(y * width + x)] = coverage[y * maskStride + x] >= 128 ? 0 : far;
    const std::size_t w = std::size_t(width), h = std::size_t(height), longest = std::max(w, h);
    std::vector<double> line, out, z(longest + 1);
    std::vector<std::size_t> v(longest);
    // Down each column, then along each row.
    line.resize(h);
    out.resize(h);
    for (std::size_t x = 0; x < w; ++x) {
        for (std::size_t y = 0; y < h; ++y) line[y] = field[y * w + x];
        squaredDistances(line, out, v, z);
        for (std::size_t y = 0; y < h; ++y) field[y * w + x] = out[y];
    }
    line.resize(w);
    out.resize(w);
    for (std::size_t y = 0; y < h; ++y) {
        std::copy_n(field.begin() + long(y * w), w, line.begin());
        squaredDistances(line, out, v, z);
        std::copy_n(out.begin(), w, field.begin() + long(y * w));
    }

    SurfaceHandle ring(newImageSurface(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(ring.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    unsigned char* pixels = cairo_image_surface_get_data(ring.get());
    const int stride = cairo_image_surface_get_stride(ring.get());
    const double middle = kGap * scale, halfHalo = kHaloWidth / 2 * scale, halfLine = kLineWidth / 2 * scale;
    const auto channel = [](double value) { return std::uint32_t(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * stride);
        for (int x = 0; x < width; ++x) {
            const double squared = field[std::size_t(y * width + x)];
            if (squared <= 0) continue;
            // From the centre of the nearest covered pixel to the outline is half a pixel.
            const double distance = std::sqrt(squared) - 0.5;
            const double lineCover = bandCover(distance, middle, halfLine);
            const double haloCover = kHaloAlpha * bandCover(distance, middle, halfHalo) * (1 - lineCover);
            const double alpha = lineCover + haloCover;
            if (alpha <= 0) continue;
            row[x] = channel(alpha) << 24 | channel(kFocusRing.r * lineCover + kFocusHalo.r * haloCover) << 16 |
                     channel(kFocusRing.g * lineCover + kFocusHalo.g * haloCover) << 8 |
                     channel(kFocusRing.b * lineCover + kFocusHalo.b * haloCover);
        }
    }
    cairo_surface_mark_dirty(ring.get());
    return ring;
}

}  // namespace

rt::Rect FocusRing::box(const rt::Button& button) {
    // The ring's outer edge and a pixel of smoothing beyond it.
    const double reach = kGap + kHaloWidth / 2 + 1;
    const rt::Rect hit = button.hitBounds();
    return {hit.x - reach, hit.y - reach, hit.w + 2 * reach, hit.h + 2 * reach};
}

void FocusRing::draw(cairo_t* cr, const rt::Button& button, ArtworkCache& artwork) {
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    const rt::Matrix stageToDevice = fromCairo(user);
    const double scale = std::hypot(stageToDevice.a, stageToDevice.b);
    const rt::Rect reach = stageToDevice.mapRect(box(button));
    if (scale <= 0 || reach.empty()) return;
    const double left = std::floor(reach.x), top = std::floor(reach.y);
    const int width = int(std::ceil(reach.x + reach.w) - left), height = int(std::ceil(reach.y + reach.h) - top);
    if (width > kMaxSide || height > kMaxSide) return;
    const rt::Matrix toMask = rt::Matrix{1, 0, 0, 1, -left, -top} * stageToDevice;
    const rt::Matrix buttonToMask = toMask * button.stageMatrix();
    const Key key{&button, buttonToMask.a, buttonToMask.b, buttonToMask.c, buttonToMask.d,
                  buttonToMask.tx, buttonToMask.ty, width, height};
    if (!ring_ || !(key == key_) || button_.lock().get() != &button) {
        ring_.reset();
        SurfaceHandle mask(newImageSurface(CAIRO_FORMAT_A8, width, height));
        if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return;
        ContextHandle painter(cairo_create(mask.get()));
        const auto& shapes = button.hitShapes();
        if (shapes.empty()) {
            // Hit artwork that cannot be drawn: the pointer reaches the button's box.
            const cairo_matrix_t matrix = toCairo(toMask);
            cairo_set_matrix(painter.get(), &matrix);
            const rt::Rect hit = button.hitBounds();
            cairo_rectangle(painter.get(), hit.x, hit.y, hit.w, hit.h);
            cairo_fill(painter.get());
        }
        for (const auto& part : shapes) paintCoverage(painter.get(), *part, buttonToMask, artwork);
        painter.reset();
        ring_ = ringAround(mask.get(), scale);
        key_ = key;
        button_ = button.weak_from_this();
    }
    if (!ring_) return;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, ring_.get(), left, top);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace render
