#include "render/retained_frame.h"

#include <cmath>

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

std::vector<PixelRect> RetainedFrame::draw(Renderer& renderer, const rt::Stage& stage, int width, int height) {
    if (!surface_ || cairo_image_surface_get_width(surface_.get()) != width ||
        cairo_image_surface_get_height(surface_.get()) != height) {
        surface_.reset(newImageSurface(CAIRO_FORMAT_ARGB32, width, height));
        tracker_.forget();
    }
    const Letterbox fit = fitStage(stage.width(), stage.height(), width, height);
    const std::vector<PixelRect> damage =
        tracker_.update(stage, fit.stageToArea(), {0, 0, width, height}, renderer);
    if (damage.empty()) return damage;
    // One rectangle at a time: cairo draws some things a shade differently under a clip of
    // several rectangles than under one, which would show as seams.
    ContextHandle cr(cairo_create(surface_.get()));
    for (const PixelRect& r : damage) {
        cairo_save(cr.get());
        cairo_rectangle(cr.get(), r.x, r.y, r.w, r.h);
        cairo_clip(cr.get());
        paintFitted(cr.get(), renderer, stage, width, height);
        cairo_restore(cr.get());
    }
    cairo_surface_flush(surface_.get());
    return damage;
}

}  // namespace render
