#include "render/artwork_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/trace.h"

namespace render {

namespace {

// Past this many bytes of rasters, those not drawn in the current frame are dropped; this
// bounds what a window resized through many sizes leaves behind.
constexpr std::size_t kRasterBudget = 256u << 20;
// The longest raster side; a piece shown larger is stretched from a raster of this size.
constexpr int kMaxRasterSide = 4096;

// The length in device pixels of a user-space vector, as the current matrix draws it.
double deviceLength(cairo_t* cr, double dx, double dy) {
    cairo_user_to_device_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

// How opaque a pixel must be for the pointer to count it as drawn.
constexpr std::uint32_t kCoveredAlpha = 16;

int rasterSide(double deviceLength) { return std::clamp(int(std::lround(deviceLength)), 1, kMaxRasterSide); }

bool axisAlignedUpright(const cairo_matrix_t& m) { return m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0; }

bool fullyOpaque(cairo_surface_t* image) {
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

}  // namespace

ArtworkCache::ArtworkCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

void ArtworkCache::beginFrame() { ++frame_; }

ArtworkCache::Piece& ArtworkCache::piece(const std::string& source) {
    auto found = pieces_.find(source);
    if (found != pieces_.end()) return found->second;
    Piece& made = pieces_[source];
    std::string error;
    made.artwork = Artwork::load(folder_ / source, error);
    if (!made.artwork) rt::trace("Artwork " + source + " is not drawn: " + error);
    return made;
}

ArtworkCache::Raster* ArtworkCache::raster(Piece& piece, const std::string& source, int width, int height) {
    for (Raster& r : piece.rasters) {
        if (r.width != width || r.height != height) continue;
        r.lastFrame = frame_;
        return &r;
    }
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    ContextHandle painter(cairo_create(surface.get()));
    std::string error;
    const bool painted = piece.artwork->paint(painter.get(), width, height, error);
    ++rasterisations_;
    if (!painted) {
        rt::trace("Artwork " + source + " is not drawn: " + error);
        piece.artwork.reset();
        return nullptr;
    }
    cairo_surface_flush(surface.get());
    rasterBytes_ += std::size_t(cairo_image_surface_get_stride(surface.get())) * std::size_t(height);
    const bool opaque = fullyOpaque(surface.get());
    piece.rasters.push_back({width, height, std::move(surface), frame_, opaque});
    Raster* made = &piece.rasters.back();
    if (rasterBytes_ > kRasterBudget) {
        dropUnusedRasters();
        made = &piece.rasters.back();
    }
    return made;
}

void ArtworkCache::dropUnusedRasters() {
    for (auto& [source, piece] : pieces_) {
        std::erase_if(piece.rasters, [this](const Raster& r) {
            if (r.lastFrame == frame_) return false;
            rasterBytes_ -= std::size_t(cairo_image_surface_get_stride(r.surface.get())) * std::size_t(r.height);
            return true;
        });
    }
}

bool ArtworkCache::covers(const std::string& source, const rt::Rect& box, rt::Point at) {
    if (!box.contains(at)) return false;
    Piece& p = piece(source);
    if (!p.artwork) return false;
    // One raster pixel per stage unit is as fine as a pointer points.
    const int width = rasterSide(box.w), height = rasterSide(box.h);
    const Raster* made = raster(p, source, width, height);
    if (!made) return false;
    cairo_surface_t* image = made->surface.get();
    const int px = std::clamp(int((at.x - box.x) * width / box.w), 0, width - 1);
    const int py = std::clamp(int((at.y - box.y) * height / box.h), 0, height - 1);
    const unsigned char* row = cairo_image_surface_get_data(image) + py * cairo_image_surface_get_stride(image);
    const auto pixel = reinterpret_cast<const std::uint32_t*>(row)[px];
    return (pixel >> 24) >= kCoveredAlpha;
}

void ArtworkCache::draw(cairo_t* cr, const std::string& source, const rt::Rect& box, double alpha) {
    if (box.empty()) return;
    Piece& p = piece(source);
    if (!p.artwork) return;
    const int width = rasterSide(deviceLength(cr, box.w, 0));
    const int height = rasterSide(deviceLength(cr, 0, box.h));
    const Raster* made = raster(p, source, width, height);
    if (!made) return;
    cairo_surface_t* image = made->surface.get();

    cairo_save(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const bool fullSize = width < kMaxRasterSide && height < kMaxRasterSide;
    if (fullSize && axisAlignedUpright(m)) {
        // Pixel for pixel at a whole-pixel position, so the artwork stays as sharp as painted.
        double x = box.x, y = box.y;
        cairo_user_to_device(cr, &x, &y);
        cairo_identity_matrix(cr);
        x = std::round(x);
        y = std::round(y);
        cairo_set_source_surface(cr, image, x, y);
        if (made->opaque && alpha >= 1) {
            // Nothing shows through an opaque piece: its pixels are copied, not blended.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_rectangle(cr, x, y, width, height);
            cairo_fill(cr);
            cairo_restore(cr);
            return;
        }
    } else {
        cairo_translate(cr, box.x, box.y);
        cairo_scale(cr, box.w / width, box.h / height);
        cairo_set_source_surface(cr, image, 0, 0);
    }
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace render
