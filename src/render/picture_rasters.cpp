#include "render/picture_rasters.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/cairo_handles.h"
#include "render/image_memory.h"
#include "render/picture_files.h"
#include "runtime/background.h"
#include "runtime/display_object.h"
#include "runtime/trace.h"

namespace render {

namespace {

// A picture shown at more pixels than this is painted only where it is on screen.
constexpr double kWholeRasterPixels = 4.0 * 1024 * 1024;
// The part painted of a huge picture reaches this far past the screen, on a grid of this
// step, so that a short drag still finds it painted.
constexpr int kRegionStep = 256;
// Past this many bytes of rasters, those not drawn in the current frame are dropped, the
// longest unused first.
constexpr std::size_t kRasterBudget = 16u << 20;
// No side of a picture is painted larger than this.
constexpr int kMaxSide = 16384;

// Which raster: the picture's pixel size, and the part of it that is painted.
struct RasterKey {
    int width = 0;
    int height = 0;
    int x = 0, y = 0, w = 0, h = 0;

    bool whole() const { return x == 0 && y == 0 && w == width && h == height; }
    bool sameSize(const RasterKey& o) const { return width == o.width && height == o.height; }
    bool holds(const RasterKey& part) const {
        return sameSize(part) && part.x >= x && part.y >= y && part.x + part.w <= x + w && part.y + part.h <= y + h;
    }
    bool operator==(const RasterKey&) const = default;
};

std::size_t bytesOf(cairo_surface_t* s) {
    return std::size_t(cairo_image_surface_get_stride(s)) * std::size_t(cairo_image_surface_get_height(s));
}

// A raster being painted on a background thread; whoever takes it in first takes it.
struct Job {
    std::shared_ptr<const FilePicture> picture;
    RasterKey key;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool taken = false;
    SurfaceHandle surface;
    std::string error;

    void run() {
        SurfaceHandle image(newImageSurface(CAIRO_FORMAT_ARGB32, key.w, key.h));
        std::string why;
        bool painted = cairo_surface_status(image.get()) == CAIRO_STATUS_SUCCESS;
        if (painted) {
            ContextHandle cr(cairo_create(image.get()));
            cairo_translate(cr.get(), -key.x, -key.y);
            painted = picture->paint(cr.get(), key.width, key.height, why);
            cairo_surface_flush(image.get());
        } else {
            why = "no memory for a raster of " + std::to_string(key.w) + " by " + std::to_string(key.h);
        }
        std::lock_guard lock(mutex);
        if (painted) surface = std::move(image);
        error = why;
        done = true;
        finished.notify_all();
    }
};

struct Raster {
    RasterKey key;
    SurfaceHandle surface;
    unsigned long lastFrame = 0;
};

bool sameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) {
    const auto near = [](double p, double q) { return std::abs(p - q) < 1e-9; };
    return near(a.xx, b.xx) && near(a.yx, b.yx) && near(a.xy, b.xy) && near(a.yy, b.yy) && near(a.x0, b.x0) &&
           near(a.y0, b.y0);
}

bool upright(const cairo_matrix_t& m) { return m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0; }

rt::Rect deviceRect(const cairo_matrix_t& m, const rt::Rect& r) {
    const rt::Matrix rm{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    return rm.mapRect(r);
}

}  // namespace

struct PictureRasters::State : std::enable_shared_from_this<State> {
    struct Entry {
        std::weak_ptr<const rt::PictureData> picture;
        std::vector<Raster> rasters;
        std::vector<std::shared_ptr<Job>> jobs;
        bool broken = false;
    };

    std::unordered_map<const rt::PictureData*, Entry> entries;
    std::size_t bytes = 0;
    std::size_t rasterisations = 0;
    unsigned long frame = 0;

    Entry& entryFor(const std::shared_ptr<const rt::PictureData>& picture) {
        Entry& e = entries[picture.get()];
        if (e.picture.expired() && e.jobs.empty()) {
            for (const Raster& r : e.rasters) bytes -= bytesOf(r.surface.get());
            e = Entry{};
            e.picture = picture;
        }
        return e;
    }

    void request(Entry& e, const std::shared_ptr<const rt::PictureData>& data, const RasterKey& key) {
        for (const auto& job : e.jobs)
            if (job->key.sameSize(key)) return;
        auto job = std::make_shared<Job>();
        job->picture = std::static_pointer_cast<const FilePicture>(data);
        job->key = key;
        e.jobs.push_back(job);
        std::weak_ptr<State> self = weak_from_this();
        rt::runInSeries([job, self]() -> rt::Completion {
            job->run();
            return [job, self] {
                if (const auto state = self.lock()) state->takeIn(job);
            };
        });
    }

    void takeIn(const std::shared_ptr<Job>& job) {
        SurfaceHandle surface;
        std::string error;
        {
            std::unique_lock lock(job->mutex);
            job->finished.wait(lock, [&] { return job->done; });
            if (job->taken) return;
            job->taken = true;
            surface = std::move(job->surface);
            error = job->error;
        }
        const auto found = entries.find(job->picture.get());
        if (found == entries.end()) return;
        Entry& e = found->second;
        std::erase(e.jobs, job);
        ++rasterisations;
        rt::markDisplayChanged();
        if (!surface) {
            if (!e.broken) rt::trace("Picture is not drawn: " + error);
            e.broken = true;
            return;
        }
        bytes += bytesOf(surface.get());
        e.rasters.push_back({job->key, std::move(surface), frame});
        if (bytes > kRasterBudget) dropUnused();
    }

    void dropUnused() {
        struct Candidate { Entry* entry; RasterKey key; unsigned long lastFrame; };
        std::vector<Candidate> unused;
        for (auto& [data, e] : entries)
            for (const Raster& r : e.rasters)
                if (r.lastFrame != frame) unused.push_back({&e, r.key, r.lastFrame});
        std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; });
        for (const Candidate& c : unused) {
            if (bytes <= kRasterBudget) break;
            std::erase_if(c.entry->rasters, [&](const Raster& r) {
                if (!(r.key == c.key)) return false;
                bytes -= bytesOf(r.surface.get());
                return true;
            });
        }
    }
};

PictureRasters::PictureRasters() : state_(std::make_shared<State>()) {}
PictureRasters::~PictureRasters() = default;

void PictureRasters::beginFrame() {
    ++state_->frame;
    for (auto it = state_->entries.begin(); it != state_->entries.end();) {
        const State::Entry& e = it->second;
        if (!e.picture.expired() || !e.jobs.empty()) {
            ++it;
            continue;
        }
        for (const Raster& r : e.rasters) state_->bytes -= bytesOf(r.surface.get());
        it = state_->entries.erase(it);
    }
}

void PictureRasters::draw(cairo_t* cr, const rt::Picture& picture, const cairo_matrix_t& settled,
                          const rt::Rect& deviceClip, double alpha) {
    const auto& data = picture.data();
    if (!dynamic_cast<const FilePicture*>(data.get())) return;
    const rt::Rect& box = picture.box();
    if (box.empty()) return;
    State& s = *state_;
    State::Entry& e = s.entryFor(data);
    if (e.broken) return;

    // The pixel size the picture is shown at, and the part of it on screen, in its pixels.
    const rt::Rect shown = deviceRect(settled, box);
    RasterKey want;
    want.width = std::clamp(int(std::lround(std::hypot(settled.xx, settled.yx) * box.w)), 1, kMaxSide);
    want.height = std::clamp(int(std::lround(std::hypot(settled.xy, settled.yy) * box.h)), 1, kMaxSide);
    const rt::Rect visible = shown.intersected(deviceClip);
    if (visible.empty()) return;
    const double toPixelX = want.width / shown.w, toPixelY = want.height / shown.h;
    RasterKey needed = want;
    needed.x = std::clamp(int(std::floor((visible.x - shown.x) * toPixelX)), 0, want.width - 1);
    needed.y = std::clamp(int(std::floor((visible.y - shown.y) * toPixelY)), 0, want.height - 1);
    needed.w = std::clamp(int(std::ceil((visible.x + visible.w - shown.x) * toPixelX)), needed.x + 1, want.width) - needed.x;
    needed.h = std::clamp(int(std::ceil((visible.y + visible.h - shown.y) * toPixelY)), needed.y + 1, want.height) - needed.y;

    if (double(want.width) * want.height <= kWholeRasterPixels) {
        want.w = want.width;
        want.h = want.height;
    } else {
        const auto snapDown = [](int v) { return std::max(0, (v / kRegionStep - 1) * kRegionStep); };
        const auto snapUp = [](int v, int limit) { return std::min(limit, (v / kRegionStep + 2) * kRegionStep); };
        want.x = snapDown(needed.x);
        want.y = snapDown(needed.y);
        want.w = snapUp(needed.x + needed.w, want.width) - want.x;
        want.h = snapUp(needed.y + needed.h, want.height) - want.y;
    }

    Raster* exact = nullptr;
    for (Raster& r : e.rasters)
        if (r.key.holds(needed)) exact = &r;
    if (!exact) s.request(e, data, want);

    cairo_matrix_t now;
    cairo_get_matrix(cr, &now);
    const auto stretched = [&](Raster& r) {
        r.lastFrame = s.frame;
        cairo_save(cr);
        cairo_translate(cr, box.x, box.y);
        cairo_scale(cr, box.w / r.key.width, box.h / r.key.height);
        cairo_rectangle(cr, r.key.x, r.key.y, r.key.w, r.key.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, r.surface.get(), r.key.x, r.key.y);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    };

    if (exact && sameMatrix(now, settled) && upright(now)) {
        // Pixel for pixel at a whole-pixel position, as sharp as it was painted.
        exact->lastFrame = s.frame;
        const double x = std::round(shown.x) + exact->key.x, y = std::round(shown.y) + exact->key.y;
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, x, y, exact->key.w, exact->key.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, exact->surface.get(), x, y);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        return;
    }
    if (exact) return stretched(*exact);

    // Meanwhile: the whole raster nearest in size, then whatever parts of this size exist.
    Raster* nearest = nullptr;
    double nearestDistance = 0;
    for (Raster& r : e.rasters) {
        if (!r.key.whole()) continue;
        const double distance = std::abs(std::log(double(r.key.width) / want.width)) - (r.key.width > want.width ? 1e-6 : 0);
        if (!nearest || distance < nearestDistance) {
            nearest = &r;
            nearestDistance = distance;
        }
    }
    if (nearest) stretched(*nearest);
    for (Raster& r : e.rasters)
        if (r.key.sameSize(want) && !r.key.whole()) stretched(r);
}

bool PictureRasters::pending() const {
    for (const auto& [data, e] : state_->entries)
        if (!e.jobs.empty()) return true;
    return false;
}

void PictureRasters::settle() {
    std::vector<std::shared_ptr<Job>> jobs;
    for (const auto& [data, e] : state_->entries) jobs.insert(jobs.end(), e.jobs.begin(), e.jobs.end());
    for (const auto& job : jobs) state_->takeIn(job);
}

std::size_t PictureRasters::rasterBytes() const { return state_->bytes; }
std::size_t PictureRasters::rasterisations() const { return state_->rasterisations; }

}  // namespace render
