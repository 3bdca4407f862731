#include "render/effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace render {

namespace {

double easeInOut(double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }
double easeOut(double t) { return 1 - std::pow(1 - t, 3); }

// Below this a scaled object is too small to draw, and cairo refuses a flat matrix.
constexpr double kSmallestScale = 1e-3;

constexpr int kBlindStrips = 8;
// The dissolve's blocks: this many rows, and columns of about square blocks.
constexpr int kDissolveRows = 24;

void blinds(cairo_t* cr, const rt::Rect& b, double shown) {
    const double strip = b.h / kBlindStrips, open = strip * easeInOut(shown);
    for (int i = 0; i < kBlindStrips; ++i) cairo_rectangle(cr, b.x, b.y + i * strip, b.w, open);
    cairo_clip(cr);
}

void iris(cairo_t* cr, const rt::Rect& b, double shown) {
    const rt::Point c = b.centre();
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, easeInOut(shown) * std::hypot(b.w, b.h) / 2, 0, 2 * std::numbers::pi);
    cairo_clip(cr);
}

void wipe(cairo_t* cr, const rt::Rect& b, double shown) {
    // From the right edge leftwards, the way an Arabic page reads.
    const double w = b.w * easeInOut(shown);
    cairo_rectangle(cr, b.x + b.w - w, b.y, w, b.h);
    cairo_clip(cr);
}

// The blocks in an order of their own for each run of the effect.
void dissolve(cairo_t* cr, const rt::Rect& b, double shown, std::uint32_t seed) {
    const int rows = kDissolveRows;
    const int columns = std::max(1, int(std::lround(kDissolveRows * b.w / b.h)));
    const int blocks = rows * columns;
    std::vector<int> order(blocks);
    for (int i = 0; i < blocks; ++i) order[i] = i;
    std::mt19937 generator(seed);
    for (int i = blocks - 1; i > 0; --i) std::swap(order[i], order[generator() % unsigned(i + 1)]);
    const int count = int(std::lround(shown * blocks));
    const double w = b.w / columns, h = b.h / rows;
    cairo_new_path(cr);
    for (int k = 0; k < count; ++k)
        cairo_rectangle(cr, b.x + (order[k] % columns) * w, b.y + (order[k] / columns) * h, w, h);
    cairo_clip(cr);
}

// Scales by (sx, sy) and turns by `degrees` about the middle of `b`.
void aboutMiddle(cairo_t* cr, const rt::Rect& b, double sx, double sy, double radians) {
    const rt::Point c = b.centre();
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, radians);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -c.x, -c.y);
}

// A burst of light: the page comes up quickly, bleached white, and the light dies away.
void photo(cairo_t* cr, double shown, double alpha, const std::function<void(double)>& drawObject) {
    const double opacity = std::min(1.0, shown / 0.3);
    const double light = std::pow(1 - shown, 1.5);
    cairo_push_group(cr);
    drawObject(1);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint_with_alpha(cr, light);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha * opacity);
}

}  // namespace

rt::Matrix effectMove(const rt::DisplayObject& object, const rt::Transition& transition) {
    if (transition.effect != rt::Effect::Fly) return {};
    // In from the left: at the start the right edge stands at the parent's left edge.
    const rt::Rect inParent = object.localMatrix().mapRect(object.localBounds());
    if (inParent.empty()) return {};
    return {1, 0, 0, 1, -(inParent.x + inParent.w) * (1 - easeOut(transition.shown())), 0};
}

void moveForEffect(cairo_t* cr, const rt::DisplayObject& object, const rt::Transition& transition) {
    const rt::Matrix move = effectMove(object, transition);
    cairo_translate(cr, move.tx, move.ty);
}

void drawWithEffect(cairo_t* cr, const rt::DisplayObject& object, const rt::Transition& transition, double alpha,
                    const std::function<void(double)>& drawObject) {
    const rt::Rect b = object.localBounds();
    const double shown = transition.shown();
    if (b.empty() || shown <= 0) return;
    if (shown >= 1) return drawObject(alpha);
    const double grown = easeInOut(shown);
    switch (transition.effect) {
        case rt::Effect::Blinds: blinds(cr, b, shown); break;
        case rt::Effect::Fade: return drawObject(alpha * shown);
        case rt::Effect::Fly: break;
        case rt::Effect::Iris: iris(cr, b, shown); break;
        case rt::Effect::Photo: return photo(cr, shown, alpha, drawObject);
        case rt::Effect::PixelDissolve: dissolve(cr, b, shown, transition.seed); break;
        case rt::Effect::Rotate:
            if (grown < kSmallestScale) return;
            aboutMiddle(cr, b, grown, grown, -(1 - grown) * std::numbers::pi);
            break;
        case rt::Effect::Squeeze:
            if (grown < kSmallestScale) return;
            aboutMiddle(cr, b, 1, grown, 0);
            break;
        case rt::Effect::Wipe: wipe(cr, b, shown); break;
        case rt::Effect::Zoom:
            if (grown < kSmallestScale) return;
            aboutMiddle(cr, b, grown, grown, 0);
            break;
    }
    drawObject(alpha);
}

}  // namespace render
