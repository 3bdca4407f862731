#include "render/drawing_artwork.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

using Model = DrawingModel;

// The device area that `box`, in view box units, covers under `toDevice`, with a pixel's
// margin for the edges that antialiasing spreads.
DeviceArea deviceArea(const cairo_matrix_t& toDevice, const float box[4]) {
    DeviceArea a{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const auto& [x, y] : {std::pair{box[0], box[1]}, {box[2], box[1]}, {box[0], box[3]}, {box[2], box[3]}}) {
        double dx = x, dy = y;
        cairo_matrix_transform_point(&toDevice, &dx, &dy);
        a = {std::min(a.x0, dx), std::min(a.y0, dy), std::max(a.x1, dx), std::max(a.y1, dy)};
    }
    return a.grown(1);
}

// cairo puts a context whose matrix cannot be inverted in an error state for good; such an
// operation, a drawing shrunk to nothing, draws nothing anyway.
bool invertible(const cairo_matrix_t& m) {
    const double det = m.xx * m.yy - m.yx * m.xy;
    return std::isfinite(det) && det != 0 && std::isfinite(m.x0) && std::isfinite(m.y0);
}

// Adds `count` steps of a path from its step `firstVerb`, taking their points from `firstPoint`.
void addSteps(cairo_t* cr, const Model& m, std::uint32_t firstVerb, std::uint32_t count, std::uint32_t firstPoint) {
    const double* p = m.points.data() + std::size_t(firstPoint) * 2;
    for (std::uint32_t i = 0; i < count; ++i) {
        switch (m.verbs[firstVerb + i]) {
            case Model::Verb::Move: cairo_move_to(cr, p[0], p[1]); p += 2; break;
            case Model::Verb::Line: cairo_line_to(cr, p[0], p[1]); p += 2; break;
            case Model::Verb::Curve: cairo_curve_to(cr, p[0], p[1], p[2], p[3], p[4], p[5]); p += 6; break;
            case Model::Verb::Close: cairo_close_path(cr); break;
        }
    }
}

void addPath(cairo_t* cr, const Model& m, const Model::Path& path) {
    cairo_new_path(cr);
    addSteps(cr, m, path.firstVerb, path.verbCount, path.firstPoint);
}

// Adds the subpaths of path `index` that reach `area` under `matrix` (its own units to the
// device's), or the whole path where it has no subpaths of its own; whether it added any.
bool addPathWithin(cairo_t* cr, const Model& m, const DrawingSubpaths& subpaths, std::uint32_t index,
                   const cairo_matrix_t& matrix, const DeviceArea& area) {
    const std::span<const DrawingSubpaths::Subpath> parts = subpaths.of(index);
    if (parts.empty()) {
        addPath(cr, m, m.paths[index]);
        return true;
    }
    cairo_new_path(cr);
    bool added = false;
    for (const DrawingSubpaths::Subpath& part : parts)
        if (subpathArea(part, matrix, 0).meets(area)) {
            addSteps(cr, m, part.firstVerb, part.verbCount, part.firstPoint);
            added = true;
        }
    return added;
}

// Sets the source under the operation's matrix, to which a gradient's matrix is relative.
void setSource(cairo_t* cr, const Model& m, const Model::Source& s) {
    const double* v = s.values;
    if (s.kind == Model::SourceKind::Solid) {
        cairo_set_source_rgba(cr, v[0], v[1], v[2], v[3]);
        return;
    }
    cairo_pattern_t* pattern = s.kind == Model::SourceKind::Linear
                                   ? cairo_pattern_create_linear(v[0], v[1], v[2], v[3])
                                   : cairo_pattern_create_radial(v[0], v[1], v[2], v[3], v[4], v[5]);
    for (std::uint32_t i = 0; i < s.stopCount; ++i) {
        const Model::Stop& stop = m.stops[s.firstStop + i];
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.red, stop.green, stop.blue, stop.alpha);
    }
    cairo_pattern_set_extend(pattern, s.extend);
    cairo_pattern_set_matrix(pattern, &m.matrices[s.matrix]);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

void setStyle(cairo_t* cr, const Model& m, const Model::Style& s) {
    cairo_set_line_width(cr, s.width);
    cairo_set_line_cap(cr, s.cap);
    cairo_set_line_join(cr, s.join);
    cairo_set_miter_limit(cr, s.miterLimit);
    cairo_set_dash(cr, s.dashCount ? m.dashes.data() + s.firstDash : nullptr, int(s.dashCount), s.dashOffset);
}

class DrawingArtwork final : public Artwork {
public:
    explicit DrawingArtwork(Model model) : model_(std::move(model)), subpaths_(model_) {}

    bool paint(cairo_t* cr, int width, int height, std::string& error) const override {
        DrawingPainting painting(model_, subpaths_, cr, width, height);
        painting.paintUntil(kNoDeadline);
        return painting.painted(error);
    }
    std::unique_ptr<Painting> beginPainting(cairo_t* cr, int width, int height) const override {
        return std::make_unique<DrawingPainting>(model_, subpaths_, cr, width, height);
    }
    double bandCost(int width, int height, int top, int rows) const override {
        return drawingBandCost(model_, width, height, top, rows);
    }
    double width() const override { return model_.width; }
    double height() const override { return model_.height; }

private:
    Model model_;
    DrawingSubpaths subpaths_;
};

// Nanoseconds for each verb of a path and for each pixel it covers, as cairo 1.16 paints.
constexpr double kVerbCost = 800;
constexpr double kPlainPixelCost = 1;
constexpr double kGradientPixelCost = 8;

// How far beyond a subpath's box, in device pixels, its edges can colour: the pixel that
// an edge crosses, whose coverage antialiasing spreads over it.
constexpr double kEdgeSpread = 1;

// A painting with a deadline reads the clock after this many operations drawn.
constexpr int kOpsBetweenChecks = 4;

}  // namespace

double drawingBandCost(const DrawingModel& m, double width, double height, double top, double rows) {
    const cairo_matrix_t toDevice = drawingFit(m, width, height);
    const DeviceArea band{0, top, width, top + rows};
    double cost = 0;
    for (const Model::Op& op : m.ops) {
        if (op.kind == Model::OpKind::ResetClip) continue;
        const DeviceArea area = deviceArea(toDevice, op.box);
        if (op.kind != Model::OpKind::Clip && !area.meets(band)) continue;
        const double rowsMet = std::max(0.0, std::min(area.y1, band.y1) - std::max(area.y0, band.y0));
        if (op.kind != Model::OpKind::Paint)
            cost += kVerbCost * m.paths[op.path].verbCount * rowsMet / std::max(1.0, area.y1 - area.y0);
        if (op.kind == Model::OpKind::Clip) continue;
        const double covered = std::max(0.0, std::min(area.x1, band.x1) - std::max(area.x0, band.x0)) * rowsMet;
        const bool plain = m.sources[op.source].kind == Model::SourceKind::Solid;
        cost += covered * (plain ? kPlainPixelCost : kGradientPixelCost);
    }
    // A drawing whose view box cannot be fitted gives no figure to order by: its pixels then.
    return std::isfinite(cost) ? cost : width * rows;
}

DrawingPainting::DrawingPainting(const DrawingModel& model, const DrawingSubpaths& subpaths, cairo_t* cr,
                                 double width, double height)
    : m_(model), subpaths_(subpaths), cr_(cr) {
    cairo_save(cr);
    cairo_matrix_t caller;
    cairo_get_matrix(cr, &caller);
    const cairo_matrix_t fit = drawingFit(m_, width, height);
    cairo_matrix_multiply(&toDevice_, &fit, &caller);

    // The part of the device that can be drawn on, and within it what the clips leave.
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &drawable_.x0, &drawable_.y0, &drawable_.x1, &drawable_.y1);
    open_ = drawable_;
    // Clips are taken back to where the painting started.
    cairo_save(cr);
}

DrawingPainting::~DrawingPainting() {
    if (!done_) finish();
}

void DrawingPainting::finish() {
    cairo_restore(cr_);
    cairo_restore(cr_);
    done_ = true;
}

bool DrawingPainting::paintUntil(Deadline deadline) {
    if (done_) return true;
    cairo_t* cr = cr_;
    DeviceArea open = open_;
    const bool timed = deadline != kNoDeadline;
    int sinceCheck = 0;
    bool stopped = false;
    for (; next_ < m_.ops.size() && !stopped; ++next_) {
        const Model::Op& op = m_.ops[next_];
        if (op.kind == Model::OpKind::ResetClip) {
            cairo_restore(cr);
            cairo_save(cr);
            open = drawable_;
            continue;
        }
        const DeviceArea area = deviceArea(toDevice_, op.box);
        if (op.kind != Model::OpKind::Clip && !area.meets(open)) continue;
        cairo_matrix_t matrix;
        cairo_matrix_multiply(&matrix, &m_.matrices[op.matrix], &toDevice_);
        if (!invertible(matrix)) continue;
        cairo_set_matrix(cr, &matrix);
        switch (op.kind) {
            case Model::OpKind::Fill:
                if (!addPathWithin(cr, m_, subpaths_, op.path, matrix, open.grown(kEdgeSpread))) break;
                setSource(cr, m_, m_.sources[op.source]);
                cairo_set_fill_rule(cr, op.fillRule);
                cairo_set_antialias(cr, op.antialias);
                cairo_fill(cr);
                break;
            case Model::OpKind::Stroke:
                addPath(cr, m_, m_.paths[op.path]);
                setSource(cr, m_, m_.sources[op.source]);
                setStyle(cr, m_, m_.styles[op.style]);
                cairo_set_antialias(cr, op.antialias);
                cairo_stroke(cr);
                break;
            case Model::OpKind::Clip:
                addPathWithin(cr, m_, subpaths_, op.path, matrix, open.grown(kEdgeSpread));
                cairo_set_fill_rule(cr, op.fillRule);
                cairo_set_antialias(cr, op.antialias);
                cairo_clip(cr);
                open = {std::max(open.x0, area.x0), std::max(open.y0, area.y0), std::min(open.x1, area.x1),
                        std::min(open.y1, area.y1)};
                break;
            case Model::OpKind::Paint:
                setSource(cr, m_, m_.sources[op.source]);
                cairo_paint(cr);
                break;
            case Model::OpKind::ResetClip: break;
        }
        // The clock is read every few operations drawn: reading it costs more than a small one.
        if (timed && ++sinceCheck == kOpsBetweenChecks) {
            sinceCheck = 0;
            stopped = std::chrono::steady_clock::now() >= deadline;
        }
    }
    open_ = open;
    if (next_ < m_.ops.size()) return false;
    finish();
    status_ = cairo_status(cr);
    return true;
}

bool DrawingPainting::painted(std::string& error) const {
    if (status_ == CAIRO_STATUS_SUCCESS) return true;
    error = std::string("the drawing cannot be painted (") + cairo_status_to_string(status_) + ")";
    return false;
}

bool paintDrawing(const DrawingModel& m, cairo_t* cr, double width, double height, std::string& error) {
    const DrawingSubpaths subpaths(m);
    DrawingPainting painting(m, subpaths, cr, width, height);
    painting.paintUntil(kNoDeadline);
    return painting.painted(error);
}

std::unique_ptr<Artwork> decodeDrawingArtwork(const std::string& bytes, std::string& error) {
    Model model;
    if (!decodeDrawing(bytes, model, error)) return nullptr;
    return drawingArtwork(std::move(model));
}

std::unique_ptr<Artwork> drawingArtwork(DrawingModel model) { return std::make_unique<DrawingArtwork>(std::move(model)); }

}  // namespace render
