#include "render/retained_frame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/colours.h"
#include "render/image_memory.h"
#include "render/letterbox.h"

namespace render {

void paintFitted(cairo_t* cr, Renderer& renderer, const rt::Stage& stage, int width, int height) {
    cairo_save(cr);
    const Letterbox fit = fitStage(stage.width(), stage.height(), width, height);
    // The bars are left out of the whole pixels that the stage's ground covers, which would
    // only paint over them: at full screen that is most of the frame, written once less.
    cairo_set_source_rgb(cr, kLetterboxBars.r, kLetterboxBars.g, kLetterboxBars.b);
    cairo_rectangle(cr, 0, 0, width, height);
    const double left = std::ceil(fit.x), top = std::ceil(fit.y);
    const double right = std::floor(fit.x + stage.width() * fit.scale);
    const double bottom = std::floor(fit.y + stage.height() * fit.scale);
    if (right > left && bottom > top) {
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_translate(cr, fit.x, fit.y);
    cairo_scale(cr, fit.scale, fit.scale);
    renderer.drawOnGround(cr, stage, kStageGround);
    cairo_restore(cr);
}

namespace {

// A band drawn ahead of its present has about this many pixels: the stage walked once to
// paint it, and cairo's compositing of a band of the whole screen, a few milliseconds on a
// school tablet.
constexpr long kPixelsPerBand = 64 * 1024;

}  // namespace

void RetainedFrame::fitSize(int width, int height) {
    if (surface_ && cairo_image_surface_get_width(surface_.get()) == width &&
        cairo_image_surface_get_height(surface_.get()) == height)
        return;
    surface_.reset(newImageSurface(CAIRO_FORMAT_ARGB32, width, height));
    tracker_.forget();
    repainted_.clear();
    bands_.clear();
    nextBand_ = 0;
}

std::vector<PixelRect> RetainedFrame::takeDamage(Renderer& renderer, const rt::Stage& stage, int width, int height) {
    const Letterbox fit = fitStage(stage.width(), stage.height(), width, height);
    std::vector<PixelRect> damage = tracker_.update(stage, fit.stageToArea(), {0, 0, width, height}, renderer);
    repainted_.insert(repainted_.end(), damage.begin(), damage.end());
    return damage;
}

// One rectangle at a time: cairo draws some things a shade differently under a clip of
// several rectangles than under one, which would show as seams.
void RetainedFrame::paintRect(cairo_t* cr, const PixelRect& r, Renderer& renderer, const rt::Stage& stage) const {
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    paintFitted(cr, renderer, stage, cairo_image_surface_get_width(surface_.get()),
                cairo_image_surface_get_height(surface_.get()));
    cairo_restore(cr);
}

std::vector<PixelRect> RetainedFrame::draw(Renderer& renderer, const rt::Stage& stage, int width, int height) {
    fitSize(width, height);
    const std::vector<PixelRect> damage = takeDamage(renderer, stage, width, height);
    if (nextBand_ < bands_.size() || !damage.empty()) {
        ContextHandle cr(cairo_create(surface_.get()));
        for (; nextBand_ < bands_.size(); ++nextBand_) paintRect(cr.get(), bands_[nextBand_], renderer, stage);
        for (const PixelRect& r : damage) paintRect(cr.get(), r, renderer, stage);
        cairo_surface_flush(surface_.get());
    }
    bands_.clear();
    nextBand_ = 0;
    return std::exchange(repainted_, {});
}

bool RetainedFrame::drawUntil(Renderer& renderer, const rt::Stage& stage, int width, int height, Deadline deadline) {
    fitSize(width, height);
    if (nextBand_ == bands_.size()) {
        bands_.clear();
        nextBand_ = 0;
        // Bands of whole rows: cut across its columns, cairo would colour an edge that
        // crosses a cut a few levels apart on its two sides.
        for (const PixelRect& r : takeDamage(renderer, stage, width, height)) {
            const int rows = int(std::max(1L, kPixelsPerBand / std::max(1, r.w)));
            for (int y = r.y; y < r.y + r.h; y += rows) bands_.push_back({r.x, y, r.w, std::min(rows, r.y + r.h - y)});
        }
    }
    if (nextBand_ == bands_.size()) return true;
    ContextHandle cr(cairo_create(surface_.get()));
    while (nextBand_ < bands_.size() && std::chrono::steady_clock::now() < deadline)
        paintRect(cr.get(), bands_[nextBand_++], renderer, stage);
    cairo_surface_flush(surface_.get());
    return nextBand_ == bands_.size();
}

}  // namespace render
