#include "render/artwork_cache.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstdint>
#include <thread>

#if defined(__linux__)
#include <sys/resource.h>
#endif

#include "render/image_memory.h"
#include "runtime/background.h"
#include "runtime/display_object.h"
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
// A raster is painted in bands only where each band has this many times more pixels than
// the artwork's file has bytes: every band decodes the whole file and lays out all of its
// geometry, so banding pays for a gradient over a large area, not for a detailed map.
constexpr long kBandPixelsPerByte = 16;
constexpr int kMostThreads = 4;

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

// The prebuilt raster inflated at its own size and resampled into `target`, an ARGB32
// surface of another size. False when it does not inflate.
bool resample(const PrebuiltRaster& prebuilt, cairo_surface_t* target) {
    SurfaceHandle own(newImageSurface(CAIRO_FORMAT_ARGB32, prebuilt.width, prebuilt.height));
    if (!inflatePrebuiltRaster(prebuilt, own.get())) return false;
    ContextHandle cr(cairo_create(target));
    cairo_scale(cr.get(), double(cairo_image_surface_get_width(target)) / prebuilt.width,
                double(cairo_image_surface_get_height(target)) / prebuilt.height);
    cairo_set_source_surface(cr.get(), own.get(), 0, 0);
    // Padded, so that the edges of an opaque piece stay opaque.
    cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cairo_surface_flush(target);
    return true;
}

// Lowers the calling thread's priority: its work is not waited for, and where the cores are
// busy the frame on screen and the window's start go first.
void yieldToForeground() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, 0, 10);  // on Linux, the calling thread's alone
#endif
}

}  // namespace

ArtworkCache::ArtworkCache(std::filesystem::path folder)
    : folder_(std::move(folder)), self_(std::make_shared<ArtworkCache*>(this)) {}

std::uint64_t ArtworkCache::revision(const std::string& source) const {
    const auto found = pieces_.find(source);
    return found == pieces_.end() ? 0 : found->second.revision;
}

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
        made.prebuilt = readPrebuiltRaster(prebuiltRasterFile(folder_, source));
        if (made.prebuilt && made.prebuilt->digest != artworkDigest(*bytes)) made.prebuilt.reset();
    }
    made.bytes = std::move(*bytes);
    return made;
}

ArtworkCache::Piece& ArtworkCache::piece(const std::string& source) {
    Piece& p = read(source);
    if (!p.prebuilt) decoded(p, source);
    return p;
}

const Artwork* ArtworkCache::decoded(Piece& piece, const std::string& source) {
    if (piece.broken || piece.artwork) return piece.artwork.get();
    std::string error;
    piece.artwork = Artwork::decodeFile(folder_ / source, piece.bytes, error);
    if (!piece.artwork) fail(piece, source, error);
    return piece.artwork.get();
}

void ArtworkCache::fail(Piece& piece, const std::string& source, const std::string& error) {
    if (!piece.broken) rt::trace("Artwork " + source + " is not drawn: " + error);
    piece.broken = true;
    piece.artwork.reset();
    piece.prebuilt.reset();
    piece.bytes = {};
}

ArtworkCache::Raster* ArtworkCache::raster(Piece& piece, const std::string& source, int width, int height) {
    for (Raster& r : piece.rasters) {
        if (r.width != width || r.height != height) continue;
        r.lastFrame = frame_;
        return &r;
    }
    if (piece.broken) return nullptr;
    SurfaceHandle surface;
    if (piece.prebuilt && piece.prebuilt->width == width && piece.prebuilt->height == height) {
        surface.reset(newImageSurface(CAIRO_FORMAT_ARGB32, width, height));
        // A prebuilt raster that does not inflate is set aside: the vectors are the artwork.
        if (!inflatePrebuiltRaster(*piece.prebuilt, surface.get())) {
            surface.reset();
            piece.prebuilt.reset();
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

void ArtworkCache::keep(Piece& piece, SurfaceHandle surface, int width, int height, bool standIn) {
    rasterBytes_ += std::size_t(cairo_image_surface_get_stride(surface.get())) * std::size_t(height);
    const bool opaque = fullyOpaque(surface.get());
    piece.rasters.push_back({width, height, std::move(surface), frame_, opaque, standIn});
    if (rasterBytes_ > kRasterBudget) dropUnusedRasters();
}

void ArtworkCache::paintInBackground(const std::vector<Wanted>& wanted) {
    // What one thread paints, one piece after another; the pieces go to the threads largest
    // first, each to the one with the fewest pixels so far.
    struct Exact {
        Wanted want;
        std::filesystem::path file;
        std::string bytes;
        SurfaceHandle surface;
        std::string error;
    };
    struct Share {
        std::vector<Exact> pieces;
        long pixels = 0;
    };
    std::vector<const Wanted*> order;
    for (const Wanted& w : wanted) order.push_back(&w);
    std::sort(order.begin(), order.end(),
              [](const Wanted* a, const Wanted* b) { return long(a->width) * a->height > long(b->width) * b->height; });
    std::vector<Share> shares(std::min<std::size_t>(kMostThreads - 1, order.size()));
    for (const Wanted* w : order) {
        Piece& p = pieces_.at(w->source);
        p.painting.emplace_back(w->width, w->height);
        Share& share = *std::min_element(shares.begin(), shares.end(),
                                         [](const Share& a, const Share& b) { return a.pixels < b.pixels; });
        share.pieces.push_back({*w, folder_ / w->source, p.bytes, {}, {}});
        share.pixels += long(w->width) * w->height;
    }
    for (Share& share : shares) {
        auto work = std::make_shared<std::vector<Exact>>(std::move(share.pieces));
        rt::runInBackground([self = std::weak_ptr(self_), work]() -> rt::Completion {
            yieldToForeground();
            for (Exact& e : *work) {
                const auto artwork = Artwork::decodeFile(e.file, e.bytes, e.error);
                if (!artwork) continue;
                e.surface.reset(newImageSurface(CAIRO_FORMAT_ARGB32, e.want.width, e.want.height));
                ContextHandle painter(cairo_create(e.surface.get()));
                if (artwork->paint(painter.get(), e.want.width, e.want.height, e.error))
                    cairo_surface_flush(e.surface.get());
                else
                    e.surface.reset();
            }
            return [self, work] {
                if (const auto cache = self.lock())
                    for (Exact& e : *work)
                        (*cache)->takeIn(e.want.source, e.want.width, e.want.height, std::move(e.surface), e.error);
            };
        });
    }
}

void ArtworkCache::takeIn(const std::string& source, int width, int height, SurfaceHandle surface,
                          const std::string& error) {
    const auto found = pieces_.find(source);
    if (found == pieces_.end()) return;
    Piece& p = found->second;
    std::erase(p.painting, std::pair(width, height));
    if (p.broken) return;
    rt::markDisplayChanged();
    if (!surface) {
        fail(p, source, error);
        return;
    }
    ++rasterisations_;
    for (Raster& r : p.rasters) {
        if (r.width != width || r.height != height) continue;
        if (!r.standIn) return;  // painted exactly meanwhile by a frame that could not wait
        r.surface = std::move(surface);
        r.opaque = fullyOpaque(r.surface.get());
        r.standIn = false;
        ++p.revision;
        return;
    }
    // Its stand-in was dropped meanwhile; the next frame that wants this size finds it.
    keep(p, std::move(surface), width, height);
}

void ArtworkCache::prepare(const std::vector<Wanted>& wanted) {
    // One band of one raster: inflated from the prebuilt raster, or painted by a thread from
    // its own copy of the artwork.
    struct Band {
        const Wanted* want;
        cairo_surface_t* target;
        int top, rows;
        const PrebuiltRaster* prebuilt;    // inflated from it, one of its bands
        std::size_t prebuiltBand;
        bool resampled;                    // of another size than the prebuilt raster's, whole
        const Artwork* shared;             // the piece's own, for the first band of a decoded piece
        const std::string* bytes;          // else decoded from these by the band's thread
        std::unique_ptr<Artwork> artwork;
        std::string error;
        bool failed = false;
        long cost;  // a rough guess: bytes to decode and pixels to paint
    };
    struct Job {
        const Wanted* want;
        Piece* piece;
        SurfaceHandle surface;
        std::vector<std::size_t> bands;
        long bytes;  // of the artwork's file, while it is not decoded
    };
    const auto standsIn = [this](const Piece& p, const Wanted& w) {
        return standIns_ && p.prebuilt && (p.prebuilt->width != w.width || p.prebuilt->height != w.height);
    };
    std::vector<Job> jobs;
    std::vector<Band> bands;
    // A piece's own decoded artwork goes to one band of one job; the other bands decode
    // copies of their own.
    std::vector<const Artwork*> lent;
    long pixels = 0;
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, kMostThreads);
    for (const Wanted& w : wanted) {
        Piece& p = read(w.source);
        if (p.broken) continue;
        if (std::any_of(p.rasters.begin(), p.rasters.end(),
                        [&](const Raster& r) { return r.width == w.width && r.height == w.height; }))
            continue;
        if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) {
                return j.want->source == w.source && j.want->width == w.width && j.want->height == w.height;
            }))
            continue;
        jobs.push_back({&w, &p, SurfaceHandle(newImageSurface(CAIRO_FORMAT_ARGB32, w.width, w.height)), {},
                        p.artwork ? 0 : long(p.bytes.size())});
        pixels += long(w.width) * w.height;
    }
    if (pixels < kPreparedPixels) return;
    for (Job& job : jobs) {
        const Wanted& want = *job.want;
        Piece& p = *job.piece;
        const bool exactSize = p.prebuilt && p.prebuilt->width == want.width && p.prebuilt->height == want.height;
        if (exactSize) {
            const long inflated = long(want.width) * p.prebuilt->bandRows / 8;
            for (std::size_t b = 0; b < p.prebuilt->bands.size(); ++b) {
                job.bands.push_back(bands.size());
                bands.push_back({&want, job.surface.get(), 0, want.height, &*p.prebuilt, b, false, nullptr, nullptr,
                                 nullptr, {}, false, inflated});
            }
            continue;
        }
        if (standsIn(p, want)) {
            const long inflated = long(p.prebuilt->width) * p.prebuilt->height / 8;
            job.bands.push_back(bands.size());
            bands.push_back({&want, job.surface.get(), 0, want.height, &*p.prebuilt, 0, true, nullptr, nullptr,
                             nullptr, {}, false, inflated + long(want.width) * want.height / 4});
            continue;
        }
        const long area = long(want.width) * want.height;
        const long perBand = std::max(1L, job.bytes * kBandPixelsPerByte);
        const int count = int(std::clamp(area / perBand, 1L, long(std::min(threads, std::max(1, want.height / 64)))));
        const int rows = (want.height + count - 1) / count;
        for (int top = 0; top < want.height; top += rows) {
            const Artwork* shared = nullptr;
            if (job.bands.empty() && p.artwork && std::find(lent.begin(), lent.end(), p.artwork.get()) == lent.end())
                lent.push_back(shared = p.artwork.get());
            job.bands.push_back(bands.size());
            const long painted = long(want.width) * std::min(rows, want.height - top);
            bands.push_back({&want, job.surface.get(), top, std::min(rows, want.height - top), nullptr, 0, false,
                             shared, &p.bytes, nullptr, {}, false, (shared ? 0 : job.bytes) + painted});
        }
    }
    // The costliest bands first, each taken by the next free thread.
    std::vector<std::size_t> order(bands.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return bands[a].cost > bands[b].cost; });
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t k; (k = next++) < order.size();) {
            Band& band = bands[order[k]];
            if (band.prebuilt) {
                band.failed = band.resampled ? !resample(*band.prebuilt, band.target)
                                             : !inflatePrebuiltBand(*band.prebuilt, band.prebuiltBand, band.target);
                continue;
            }
            const Artwork* artwork = band.shared;
            if (!artwork) {
                band.artwork = Artwork::decodeFile(folder_ / band.want->source, *band.bytes, band.error);
                artwork = band.artwork.get();
            }
            if (!artwork) {
                band.failed = true;
                continue;
            }
            cairo_surface_t* target = band.target;
            const int stride = cairo_image_surface_get_stride(target);
            SurfaceHandle part(cairo_image_surface_create_for_data(
                cairo_image_surface_get_data(target) + std::ptrdiff_t(band.top) * stride, CAIRO_FORMAT_ARGB32,
                band.want->width, band.rows, stride));
            ContextHandle painter(cairo_create(part.get()));
            cairo_translate(painter.get(), 0, -band.top);
            if (!artwork->paint(painter.get(), band.want->width, band.want->height, band.error)) band.failed = true;
            cairo_surface_flush(part.get());
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min<int>(threads, int(bands.size())); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    std::vector<Wanted> exact;  // stood in for, to be painted from the vectors
    for (Job& job : jobs) {
        Piece& p = *job.piece;
        const Band& first = bands[job.bands.front()];
        if (first.prebuilt) {
            // One that does not inflate is set aside; the frame paints the vectors instead.
            if (std::any_of(job.bands.begin(), job.bands.end(), [&](std::size_t b) { return bands[b].failed; })) {
                p.prebuilt.reset();
                continue;
            }
            cairo_surface_mark_dirty(job.surface.get());
            const Wanted& want = *job.want;
            keep(p, std::move(job.surface), want.width, want.height, first.resampled);
            if (first.resampled && std::find(p.painting.begin(), p.painting.end(), std::pair(want.width, want.height)) ==
                                       p.painting.end())
                exact.push_back(want);
            continue;
        }
        std::string error;
        for (std::size_t b : job.bands)
            if (bands[b].failed && error.empty()) error = bands[b].error;
        if (!error.empty()) {
            fail(p, job.want->source, error);
            continue;
        }
        if (!p.artwork) p.artwork = std::move(bands[job.bands.front()].artwork);
        cairo_surface_mark_dirty(job.surface.get());
        ++rasterisations_;
        keep(p, std::move(job.surface), job.want->width, job.want->height);
    }
    if (!exact.empty()) paintInBackground(exact);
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
    if (p.broken) return;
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
