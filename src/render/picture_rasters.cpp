#include "render/picture_rasters.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "render/band_plan.h"
#include "render/banded_painting.h"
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
constexpr std::size_t kRasterBudget = kPictureRasterBudget;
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

// A raster being painted on a background thread; whoever takes it in first takes it. It is
// painted for the pictures that asked for it, and skipped once none of them exists any more
// or once it is no longer wanted.
struct Job {
    std::shared_ptr<const FilePicture> picture;
    RasterKey key;
    // Main thread only: whether a picture drawn waits for it, and the picture it is painted
    // ahead for, if any.
    bool shown = false;
    const rt::DisplayObject* aheadFor = nullptr;

    std::atomic<bool> started{false};
    std::atomic<bool> dropped{false};
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<std::weak_ptr<const rt::DisplayObject>> askers;
    bool askedByUnowned = false;
    bool done = false;
    bool skipped = false;
    bool taken = false;
    SurfaceHandle surface;
    std::string error;

    void askedBy(const rt::DisplayObject& asker) {
        std::lock_guard lock(mutex);
        auto weak = asker.weak_from_this();
        const auto same = [&](const std::weak_ptr<const rt::DisplayObject>& a) {
            return !a.owner_before(weak) && !weak.owner_before(a);
        };
        if (weak.expired())
            askedByUnowned = true;
        else if (std::none_of(askers.begin(), askers.end(), same))
            askers.push_back(std::move(weak));
    }

    bool wasAskedBy(const rt::DisplayObject& asker) {
        std::lock_guard lock(mutex);
        return std::any_of(askers.begin(), askers.end(), [&](const auto& a) { return a.lock().get() == &asker; });
    }

    bool stillWanted() {
        if (dropped) return false;
        std::lock_guard lock(mutex);
        return askedByUnowned || std::any_of(askers.begin(), askers.end(), [](const auto& a) { return !a.expired(); });
    }

    // Paints bands `from` to `to` (not included) of the raster's `count` into `image`, side by
    // side on this thread and a few more: what lies outside a band costs it nothing, so a
    // large raster takes a fraction of the time one thread would. False, with the reason,
    // when a band cannot be painted.
    bool paintBands(cairo_surface_t* image, int from, int to, int count, std::string& why) const {
        unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        std::vector<std::string> errors(to - from);
        std::vector<char> painted(to - from, 0);
        const auto paintBand = [&](int band) {
            const int top = key.h * band / count, rows = key.h * (band + 1) / count - top;
            SurfaceHandle part(cairo_image_surface_create_for_data(data + std::ptrdiff_t(top) * stride,
                                                                   CAIRO_FORMAT_ARGB32, key.w, rows, stride));
            ContextHandle cr(cairo_create(part.get()));
            cairo_translate(cr.get(), -key.x, -key.y - top);
            painted[band - from] = picture->paint(cr.get(), key.width, key.height, errors[band - from]);
            cairo_surface_flush(part.get());
        };
        std::vector<std::thread> helpers;
        for (int band = from + 1; band < to; ++band) helpers.emplace_back(paintBand, band);
        paintBand(from);
        for (std::thread& helper : helpers) helper.join();
        for (int i = 0; i < to - from; ++i)
            if (!painted[i]) {
                why = errors[i];
                return false;
            }
        return true;
    }

    // Paints the raster's next part, one piece of background work (band_plan.h); true once
    // the raster is painted, or cannot be, or is not wanted any more. Run by the queue entries
    // that carry the job, one piece at a time; an entry that finds it done does nothing.
    bool runPart() {
        if (done) return true;
        if (!started.exchange(true)) {
            if (!stillWanted()) return finish({}, {}, true);
            painting.reset(newImageSurface(CAIRO_FORMAT_ARGB32, key.w, key.h));
            if (cairo_surface_status(painting.get()) != CAIRO_STATUS_SUCCESS)
                return finish({}, "no memory for a raster of " + std::to_string(key.w) + " by " + std::to_string(key.h),
                              false);
            plan = bandPlan(key.h);
        } else if (!stillWanted()) {
            return finish({}, {}, true);
        }
        std::string why;
        if (plan.perPiece > 1) {
            const int to = std::min(plan.bands, bandsPainted + plan.perPiece);
            if (!paintBands(painting.get(), bandsPainted, to, plan.bands, why)) return finish({}, why, false);
            bandsPainted = to;
            if (bandsPainted < plan.bands) return false;
            cairo_surface_mark_dirty(painting.get());
            return finish(std::move(painting), {}, false);
        }
        // One band after another on this thread, each stopping at the piece's deadline.
        if (!inBands)
            inBands = std::make_unique<BandedPainting>(painting.get(), plan.bands, [this](cairo_t* cr) {
                cairo_translate(cr, -key.x, -key.y);
                return picture->beginPainting(cr, key.width, key.height);
            });
        if (!inBands->paintUntil(rt::pieceDeadline())) return false;
        const bool painted = inBands->painted(why);
        inBands.reset();
        if (!painted) return finish({}, why, false);
        return finish(std::move(painting), {}, false);
    }

    bool finish(SurfaceHandle image, std::string why, bool skip) {
        std::lock_guard lock(mutex);
        surface = std::move(image);
        skipped = skip;
        error = std::move(why);
        done = true;
        finished.notify_all();
        return true;
    }

    // The background work's own, while the bands are painted: side by side a few at a
    // time, or one after another, each a run of operations at a time.
    SurfaceHandle painting;
    BandPlan plan{};
    int bandsPainted = 0;
    std::unique_ptr<BandedPainting> inBands;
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

    // Who asks for a raster, and how: `shown` when a picture drawn waits for it, `whenFree`
    // when it waits for every other picture, `aheadFor` the picture it is painted ahead for.
    struct Ask {
        const rt::DisplayObject& asker;
        bool shown;
        bool whenFree;
        const rt::DisplayObject* aheadFor = nullptr;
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

    void queue(const std::shared_ptr<Job>& job, bool whenFree) {
        std::weak_ptr<State> self = weak_from_this();
        auto work = [job, self, whenFree]() -> rt::Completion {
            if (!job->runPart()) {
                // The rest waits its turn again, behind what was asked for meanwhile.
                if (const auto state = self.lock()) state->queue(job, whenFree);
                return {};
            }
            return [job, self] {
                if (const auto state = self.lock()) state->takeIn(job);
            };
        };
        if (whenFree)
            rt::runInSeriesWhenFree(std::move(work));
        else
            rt::runInSeries(std::move(work));
    }

    void request(Entry& e, const std::shared_ptr<const rt::PictureData>& data, const RasterKey& key, const Ask& ask) {
        for (const auto& job : e.jobs) {
            if (!job->key.sameSize(key)) continue;
            job->askedBy(ask.asker);
            // Painted ahead, or for a thumbnail out of sight, and now shown: it is no longer
            // work that may wait.
            if (ask.shown && !job->shown) {
                job->shown = true;
                job->aheadFor = nullptr;
                if (!ask.whenFree && !job->started) queue(job, false);
            }
            return;
        }
        auto job = std::make_shared<Job>();
        job->picture = std::static_pointer_cast<const FilePicture>(data);
        job->key = key;
        job->shown = ask.shown;
        job->aheadFor = ask.aheadFor;
        job->askedBy(ask.asker);
        e.jobs.push_back(job);
        queue(job, ask.whenFree);
    }

    // Bytes of the rasters made and of those being made.
    std::size_t committedBytes() const {
        std::size_t total = bytes;
        for (const auto& [data, e] : entries)
            for (const auto& job : e.jobs) total += std::size_t(job->key.w) * std::size_t(job->key.h) * 4;
        return total;
    }

    // Room for `more` bytes of rasters beside those kept: where the budget is short, the
    // rasters of `family` (a picture and those that follow it) at sizes other than `key` go,
    // the longest unused first. Those are stand-ins for zoom steps and work ahead for an
    // earlier zoom; rasters a quarter of the size or smaller (thumbnails) stay.
    bool roomFor(std::size_t more, const std::vector<Entry*>& family, const RasterKey& key) {
        const std::size_t keyBytes = std::size_t(key.w) * std::size_t(key.h) * 4;
        std::size_t committed = committedBytes();
        if (committed + more <= kRasterBudget) return true;
        struct Candidate { Entry* entry; RasterKey key; unsigned long lastFrame; };
        std::vector<Candidate> spare;
        for (Entry* e : family)
            for (const Raster& r : e->rasters)
                if (!r.key.sameSize(key) && r.lastFrame != frame && bytesOf(r.surface.get()) * 4 > keyBytes)
                    spare.push_back({e, r.key, r.lastFrame});
        std::sort(spare.begin(), spare.end(), [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; });
        for (const Candidate& c : spare) {
            if (committed + more <= kRasterBudget) break;
            std::erase_if(c.entry->rasters, [&](const Raster& r) {
                if (!(r.key == c.key)) return false;
                const std::size_t freed = bytesOf(r.surface.get());
                bytes -= freed;
                committed -= freed;
                return true;
            });
        }
        return committed + more <= kRasterBudget;
    }

    // The pictures that may take the place of `picture` next are painted ahead at `key`, the
    // raster it shows at, within the budget; the rasters ahead already made count as drawn,
    // so that they stay. Only pictures of its own size are: fitted into the same box they
    // take the same place, so that a turn asks for exactly this raster.
    void paintAhead(const rt::Picture& picture, Entry& own, const RasterKey key) {
        std::vector<Entry*> family{&own};
        const auto& shownData = *picture.data();
        for (const auto& data : picture.following())
            if (dynamic_cast<const FilePicture*>(data.get()) && data != picture.data() &&
                data->width() == shownData.width() && data->height() == shownData.height())
                family.push_back(&entryFor(data));
        for (std::size_t i = 1; i < family.size(); ++i) {
            Entry& f = *family[i];
            const auto data = f.picture.lock();
            if (f.broken || !data) continue;
            // Work ahead for a size this picture no longer shows at is not wanted.
            std::erase_if(f.jobs, [&](const std::shared_ptr<Job>& job) {
                if (job->aheadFor != &picture || job->shown || job->key == key) return false;
                job->dropped = true;
                return true;
            });
            bool ready = false;
            for (Raster& r : f.rasters)
                if (r.key.holds(key)) {
                    r.lastFrame = frame;
                    ready = true;
                }
            const bool underWay = std::any_of(f.jobs.begin(), f.jobs.end(), [&](const auto& j) { return j->key.sameSize(key); });
            if (ready || underWay) continue;
            if (!roomFor(std::size_t(key.w) * std::size_t(key.h) * 4, family, key)) continue;
            request(f, data, key, {picture, false, true, &picture});
        }
    }

    void takeIn(const std::shared_ptr<Job>& job) {
        SurfaceHandle surface;
        std::string error;
        bool skipped;
        {
            std::unique_lock lock(job->mutex);
            job->finished.wait(lock, [&] { return job->done; });
            if (job->taken) return;
            job->taken = true;
            surface = std::move(job->surface);
            error = job->error;
            skipped = job->skipped;
        }
        const auto found = entries.find(job->picture.get());
        if (found == entries.end()) return;
        Entry& e = found->second;
        std::erase(e.jobs, job);
        if (skipped) return;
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
    const bool wholeRaster = double(want.width) * want.height <= kWholeRasterPixels;
    const rt::Rect visible = shown.intersected(deviceClip);
    if (visible.empty()) {
        // A thumbnail scrolled out of sight is made ready for when it comes into view.
        const bool ready = std::any_of(e.rasters.begin(), e.rasters.end(), [&](const Raster& r) { return r.key.sameSize(want); });
        if (picture.paintedLast() && wholeRaster && !ready) {
            want.w = want.width;
            want.h = want.height;
            s.request(e, data, want, {picture, false, true});
        }
        return;
    }
    const double toPixelX = want.width / shown.w, toPixelY = want.height / shown.h;
    RasterKey needed = want;
    needed.x = std::clamp(int(std::floor((visible.x - shown.x) * toPixelX)), 0, want.width - 1);
    needed.y = std::clamp(int(std::floor((visible.y - shown.y) * toPixelY)), 0, want.height - 1);
    needed.w = std::clamp(int(std::ceil((visible.x + visible.w - shown.x) * toPixelX)), needed.x + 1, want.width) - needed.x;
    needed.h = std::clamp(int(std::ceil((visible.y + visible.h - shown.y) * toPixelY)), needed.y + 1, want.height) - needed.y;

    if (wholeRaster) {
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
    if (!exact) s.request(e, data, want, {picture, true, picture.paintedLast()});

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

    if (exact) {
        if (sameMatrix(now, settled) && upright(now)) {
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
        } else {
            stretched(*exact);
        }
        // Once this picture shows sharp, what may come in its place is painted ahead at its
        // size. Last, since making room for that may drop other rasters of this picture.
        s.paintAhead(picture, e, exact->key);
        return;
    }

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
        for (const auto& job : e.jobs)
            if (job->shown) return true;
    return false;
}

bool PictureRasters::pending(const rt::PictureData& picture) const {
    const auto found = state_->entries.find(&picture);
    return found != state_->entries.end() &&
           std::any_of(found->second.jobs.begin(), found->second.jobs.end(), [](const auto& job) { return job->shown; });
}

bool PictureRasters::pending(const rt::Picture& shown) const {
    const auto found = state_->entries.find(shown.data().get());
    return found != state_->entries.end() &&
           std::any_of(found->second.jobs.begin(), found->second.jobs.end(),
                       [&](const auto& job) { return job->shown && job->wasAskedBy(shown); });
}

void PictureRasters::settle() {
    std::vector<std::shared_ptr<Job>> jobs;
    for (const auto& [data, e] : state_->entries)
        for (const auto& job : e.jobs)
            if (job->shown) jobs.push_back(job);
    rt::runWaitingWorkHere();
    for (const auto& job : jobs) state_->takeIn(job);
}

std::size_t PictureRasters::rasterBytes() const { return state_->bytes; }
std::size_t PictureRasters::rasterisations() const { return state_->rasterisations; }

}  // namespace render
