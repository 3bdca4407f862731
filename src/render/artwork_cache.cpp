#include "render/artwork_cache.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstdint>
#include <thread>

#include "render/band_plan.h"
#include "render/image_memory.h"
#include "runtime/file_read.h"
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

// Wanted rasters smaller than this in all are painted by the frame itself, as it draws.
constexpr long kPreparedPixels = 64 * 1024;
// Nanoseconds for each pixel inflated from a prebuilt raster.
constexpr double kInflatedPixelCost = 6;
// A raster is painted in bands of at least this many rows, on this many threads at most,
// with up to this many bands for each thread: painting a drawing costs about the same in
// few bands or many, and more of them keep the threads busy to the end.
constexpr int kRowsPerBand = 64;
constexpr int kMostThreads = 4;
constexpr int kBandsPerThread = 4;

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

ArtworkCache::Piece& ArtworkCache::read(const std::string& source) {
    auto found = pieces_.find(source);
    if (found != pieces_.end()) return found->second;
    Piece& made = pieces_[source];
    const std::filesystem::path file = folder_ / source;
    std::string error;
    const auto kind = Artwork::kindOf(file);
    auto bytes = kind ? rt::readFile(file, error) : std::nullopt;
    if (!kind) error = "not a drawing or PNG file";
    if (!bytes) {
        fail(made, source, error);
        return made;
    }
    if (kind == Artwork::Kind::Drawing) {
        made.digest = artworkDigest(*bytes);
        // Never moved once read: bands of a frame's painting point at them.
        made.prebuilt.reserve(std::size(kPrebuiltScales));
        readPrebuilt(made, source);
    }
    made.bytes = std::move(*bytes);
    return made;
}

ArtworkCache::Piece& ArtworkCache::piece(const std::string& source) {
    Piece& p = read(source);
    if (p.prebuilt.empty()) decoded(p, source);
    return p;
}

const Artwork* ArtworkCache::decoded(Piece& piece, const std::string& source) {
    if (piece.broken || piece.artwork) return piece.artwork.get();
    std::string error;
    piece.artwork = Artwork::decodeFile(folder_ / source, piece.bytes, error);
    if (!piece.artwork) fail(piece, source, error);
    piece.bytes = {};
    return piece.artwork.get();
}

void ArtworkCache::fail(Piece& piece, const std::string& source, const std::string& error) {
    if (!piece.broken) rt::trace("Artwork " + source + " is not drawn: " + error);
    // What is being painted in pieces paints from the vectors dropped here.
    if (underway_ && underway_->want.source == source) underway_.reset();
    piece.broken = true;
    piece.artwork.reset();
    piece.prebuilt.clear();
    piece.bytes = {};
}

void ArtworkCache::readPrebuilt(Piece& piece, const std::string& source) {
    const PrebuiltScale& at = kPrebuiltScales[piece.scalesRead++];
    auto prebuilt = readPrebuiltRaster(prebuiltRasterFile(folder_, source, at));
    if (prebuilt && prebuilt->digest == piece.digest) piece.prebuilt.push_back(std::move(*prebuilt));
}

const PrebuiltRaster* ArtworkCache::prebuiltOfSize(Piece& piece, const std::string& source, int width, int height) {
    for (;;) {
        for (const PrebuiltRaster& prebuilt : piece.prebuilt)
            if (prebuilt.width == width && prebuilt.height == height) return &prebuilt;
        // The rasters of the other sizes are read only once a size that the first does not
        // have is wanted: a start at the artwork's own size reads none of them.
        if (piece.broken || piece.digest == 0 || piece.scalesRead == std::size(kPrebuiltScales)) return nullptr;
        readPrebuilt(piece, source);
    }
}

void ArtworkCache::setAside(Piece& piece, const PrebuiltRaster* prebuilt) {
    std::erase_if(piece.prebuilt, [&](const PrebuiltRaster& r) { return &r == prebuilt; });
}

ArtworkCache::Raster* ArtworkCache::raster(Piece& piece, const std::string& source, int width, int height) {
    for (Raster& r : piece.rasters) {
        if (r.width != width || r.height != height) continue;
        r.lastFrame = frame_;
        return &r;
    }
    if (piece.broken) return nullptr;
    SurfaceHandle surface;
    if (const PrebuiltRaster* prebuilt = prebuiltOfSize(piece, source, width, height)) {
        surface.reset(newImageSurface(CAIRO_FORMAT_ARGB32, width, height));
        if (!inflatePrebuiltRaster(*prebuilt, surface.get())) {
            surface.reset();
            setAside(piece, prebuilt);
        }
    }
    if (!surface) {
        const Artwork* artwork = decoded(piece, source);
        if (!artwork) return nullptr;
        surface.reset(newImageSurface(CAIRO_FORMAT_ARGB32, width, height));
        ContextHandle painter(cairo_create(surface.get()));
        std::string error;
        const bool painted = artwork->paint(painter.get(), width, height, error);
        ++rasterisations_;
        if (!painted) {
            fail(piece, source, error);
            return nullptr;
        }
        cairo_surface_flush(surface.get());
    }
    keep(piece, std::move(surface), width, height);
    return &piece.rasters.back();
}

void ArtworkCache::keep(Piece& piece, SurfaceHandle surface, int width, int height) {
    if (underway_ && underway_->piece == &piece && underway_->want.width == width && underway_->want.height == height)
        underway_.reset();
    rasterBytes_ += std::size_t(cairo_image_surface_get_stride(surface.get())) * std::size_t(height);
    const bool opaque = fullyOpaque(surface.get());
    piece.rasters.push_back({width, height, std::move(surface), frame_, opaque});
    if (rasterBytes_ > kRasterBudget) dropUnusedRasters();
}

void ArtworkCache::prepare(const std::vector<Wanted>& wanted) {
    // One band of one raster: inflated from the prebuilt raster, or painted from the piece's
    // decoded artwork, which bands of any raster may paint side by side.
    struct Band {
        const Wanted* want;
        cairo_surface_t* target;
        int top, rows;
        const PrebuiltRaster* prebuilt;  // inflated from it, one of its bands
        std::size_t prebuiltBand;
        const Artwork* artwork;          // else painted from it
        std::string error;
        bool failed = false;
        double cost;  // nanoseconds, about
    };
    struct Job {
        const Wanted* want;
        Piece* piece;
        SurfaceHandle surface;
        std::vector<std::size_t> bands;
    };
    std::vector<Job> jobs;
    std::vector<Band> bands;
    long pixels = 0;
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, kMostThreads);
    for (const Wanted& w : wanted) {
        Piece& p = read(w.source);
        if (p.broken || made(p, w)) continue;
        if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) {
                return j.want->source == w.source && j.want->width == w.width && j.want->height == w.height;
            }))
            continue;
        jobs.push_back({&w, &p, SurfaceHandle(newImageSurface(CAIRO_FORMAT_ARGB32, w.width, w.height)), {}});
        pixels += long(w.width) * w.height;
    }
    if (pixels < kPreparedPixels) return;
    for (Job& job : jobs) {
        const Wanted& want = *job.want;
        Piece& p = *job.piece;
        if (const PrebuiltRaster* prebuilt = prebuiltOfSize(p, want.source, want.width, want.height)) {
            for (std::size_t b = 0; b < prebuilt->bands.size(); ++b) {
                job.bands.push_back(bands.size());
                bands.push_back({&want, job.surface.get(), 0, want.height, prebuilt, b, nullptr, {}, false,
                                 kInflatedPixelCost * want.width * prebuilt->bandRows});
            }
            continue;
        }
        const Artwork* artwork = decoded(p, want.source);
        if (!artwork) continue;
        const int count = std::clamp(want.height / kRowsPerBand, 1, kBandsPerThread * threads);
        for (int band = 0; band < count; ++band) {
            const int top = want.height * band / count, rows = want.height * (band + 1) / count - top;
            job.bands.push_back(bands.size());
            bands.push_back({&want, job.surface.get(), top, rows, nullptr, 0, artwork, {}, false,
                             artwork->bandCost(want.width, want.height, top, rows)});
        }
    }
    // The longest bands first, each taken by the next free thread, so that the frame waits
    // for about the longest band rather than for one started last (the map's top rows, dense
    // with shapes under a clip, take three times its bottom rows).
    std::vector<std::size_t> order(bands.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return bands[a].cost > bands[b].cost; });
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t k; (k = next++) < order.size();) {
            Band& band = bands[order[k]];
            if (band.prebuilt) {
                band.failed = !inflatePrebuiltBand(*band.prebuilt, band.prebuiltBand, band.target);
                continue;
            }
            cairo_surface_t* target = band.target;
            const int stride = cairo_image_surface_get_stride(target);
            SurfaceHandle part(cairo_image_surface_create_for_data(
                cairo_image_surface_get_data(target) + std::ptrdiff_t(band.top) * stride, CAIRO_FORMAT_ARGB32,
                band.want->width, band.rows, stride));
            ContextHandle painter(cairo_create(part.get()));
            cairo_translate(painter.get(), 0, -band.top);
            if (!band.artwork->paint(painter.get(), band.want->width, band.want->height, band.error)) band.failed = true;
            cairo_surface_flush(part.get());
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min<int>(threads, int(bands.size())); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    // Prebuilt rasters that did not inflate are set aside once no band points at them.
    std::vector<std::pair<Piece*, const PrebuiltRaster*>> uninflated;
    for (Job& job : jobs) {
        if (job.bands.empty()) continue;  // its artwork did not decode, and said so
        Piece& p = *job.piece;
        const Band& first = bands[job.bands.front()];
        const bool failed = std::any_of(job.bands.begin(), job.bands.end(), [&](std::size_t b) { return bands[b].failed; });
        if (first.prebuilt) {
            // The frame paints the vectors of one that does not inflate instead.
            if (failed)
                uninflated.emplace_back(&p, first.prebuilt);
            else {
                cairo_surface_mark_dirty(job.surface.get());
                keep(p, std::move(job.surface), job.want->width, job.want->height);
            }
            continue;
        }
        if (failed) {
            fail(p, job.want->source, first.error);
            continue;
        }
        cairo_surface_mark_dirty(job.surface.get());
        ++rasterisations_;
        keep(p, std::move(job.surface), job.want->width, job.want->height);
    }
    for (const auto& [piece, prebuilt] : uninflated) setAside(*piece, prebuilt);
}

std::pair<int, int> ArtworkCache::rasterSize(cairo_t* cr, const rt::Rect& box) {
    return {rasterSide(deviceLength(cr, box.w, 0)), rasterSide(deviceLength(cr, 0, box.h))};
}

bool ArtworkCache::made(const Piece& piece, const Wanted& wanted) const {
    return std::any_of(piece.rasters.begin(), piece.rasters.end(),
                       [&](const Raster& r) { return r.width == wanted.width && r.height == wanted.height; });
}

bool ArtworkCache::paintAhead(const Wanted& wanted, Deadline deadline) {
    Piece& p = read(wanted.source);
    if (p.broken || made(p, wanted)) return false;
    if (paintsInPieces())
        paintInPieces(wanted, deadline);
    else if (long(wanted.width) * wanted.height >= kPreparedPixels)
        prepare({wanted});
    else
        raster(piece(wanted.source), wanted.source, wanted.width, wanted.height);
    return true;
}

bool ArtworkCache::prepareUntil(const std::vector<Wanted>& wanted, Deadline deadline) {
    if (!paintsInPieces()) {
        prepare(wanted);
        return true;
    }
    for (const Wanted& w : wanted) {
        Piece& p = read(w.source);
        if (p.broken || made(p, w)) continue;
        if (std::chrono::steady_clock::now() >= deadline || !paintInPieces(w, deadline)) return false;
    }
    return true;
}

bool ArtworkCache::paintInPieces(const Wanted& want, Deadline deadline) {
    Piece& p = read(want.source);
    if (p.broken || made(p, want)) return true;
    if (!underway_ || underway_->want != want) {
        underway_.reset();
        Underway begun{want, &p, SurfaceHandle(newImageSurface(CAIRO_FORMAT_ARGB32, want.width, want.height)), 0, {}};
        if (!prebuiltOfSize(p, want.source, want.width, want.height)) {
            const Artwork* artwork = decoded(p, want.source);
            if (!artwork) return true;
            begun.painting = std::make_unique<BandedPainting>(
                begun.surface.get(), bandPlan(want.height).bands,
                [artwork, want](cairo_t* cr) { return artwork->beginPainting(cr, want.width, want.height); });
        }
        underway_ = std::move(begun);
    }
    Underway& u = *underway_;
    if (!u.painting) {
        // Looked up anew each time: another size's raster set aside in between moves the rest.
        const PrebuiltRaster* prebuilt = prebuiltOfSize(p, want.source, want.width, want.height);
        if (!prebuilt) {
            underway_.reset();
            return false;
        }
        while (u.prebuiltBands < prebuilt->bands.size()) {
            // One that does not inflate is set aside; the vectors are painted instead.
            if (!inflatePrebuiltBand(*prebuilt, u.prebuiltBands++, u.surface.get())) {
                setAside(p, prebuilt);
                underway_.reset();
                return false;
            }
            if (u.prebuiltBands < prebuilt->bands.size() && std::chrono::steady_clock::now() >= deadline) return false;
        }
        cairo_surface_mark_dirty(u.surface.get());
        keep(p, std::move(u.surface), want.width, want.height);
        return true;
    }
    if (!u.painting->paintUntil(deadline)) return false;
    std::string error;
    const bool painted = u.painting->painted(error);
    SurfaceHandle surface = std::move(u.surface);
    underway_.reset();
    ++rasterisations_;
    if (painted)
        keep(p, std::move(surface), want.width, want.height);
    else
        fail(p, want.source, error);
    return true;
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
    if (p.broken) return false;
    // One raster pixel per stage unit is as fine as a pointer points. Where painting runs
    // between frames, the raster that the frame drew answers instead: making one at the
    // stage's size would hold the frame that the touch came in (the paper's, 3 MB inflated).
    const Raster* made = nullptr;
    if (paintsInPieces())
        for (const Raster& r : p.rasters)
            if (!made || r.lastFrame > made->lastFrame) made = &r;
    if (!made) made = raster(p, source, rasterSide(box.w), rasterSide(box.h));
    if (!made) return false;
    cairo_surface_t* image = made->surface.get();
    const int width = made->width, height = made->height;
    const int px = std::clamp(int((at.x - box.x) * width / box.w), 0, width - 1);
    const int py = std::clamp(int((at.y - box.y) * height / box.h), 0, height - 1);
    const unsigned char* row = cairo_image_surface_get_data(image) + py * cairo_image_surface_get_stride(image);
    const auto pixel = reinterpret_cast<const std::uint32_t*>(row)[px];
    return (pixel >> 24) >= kCoveredAlpha;
}

bool ArtworkCache::coversOpaquely(cairo_t* cr, const std::string& source, const rt::Rect& box) const {
    const auto found = pieces_.find(source);
    if (box.empty() || found == pieces_.end() || found->second.broken) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Plain names, not a structured binding: the browser build's compiler lets no lambda
    // capture one.
    const std::pair<int, int> size = rasterSize(cr, box);
    const int width = size.first, height = size.second;
    if (width >= kMaxRasterSide || height >= kMaxRasterSide || !axisAlignedUpright(m)) return false;
    const auto& rasters = found->second.rasters;
    if (std::none_of(rasters.begin(), rasters.end(),
                     [&](const Raster& r) { return r.width == width && r.height == height && r.opaque; }))
        return false;
    // `draw` copies the raster to the whole pixel nearest the box's corner.
    double left = box.x, top = box.y, right = box.x + box.w, bottom = box.y + box.h;
    cairo_user_to_device(cr, &left, &top);
    cairo_user_to_device(cr, &right, &bottom);
    return left == std::round(left) && top == std::round(top) && right == left + width && bottom == top + height;
}

void ArtworkCache::draw(cairo_t* cr, const std::string& source, const rt::Rect& box, double alpha) {
    if (box.empty()) return;
    Piece& p = piece(source);
    if (p.broken) return;
    const auto [width, height] = rasterSize(cr, box);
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
