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
// device's), each taken as reaching `reach` of its units further, or the whole path where it
// has no subpaths of its own; whether it added any.
bool addPathWithin(cairo_t* cr, const Model& m, const DrawingSubpaths& subpaths, std::uint32_t index,
                   const cairo_matrix_t& matrix, double reach, const DeviceArea& area) {
    const std::span<const DrawingSubpaths::Subpath> parts = subpaths.of(index);
    if (parts.empty()) {
        addPath(cr, m, m.paths[index]);
        return true;
    }
    cairo_new_path(cr);
    bool added = false;
    for (const DrawingSubpaths::Subpath& part : parts)
        if (subpathArea(part, matrix, reach).meets(area)) {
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

// Fills the path added with the operation's source, by its rule.
void fill(cairo_t* cr, const Model& m, const Model::Op& op) {
    setSource(cr, m, m.sources[op.source]);
    cairo_set_fill_rule(cr, op.fillRule);
    cairo_set_antialias(cr, op.antialias);
    cairo_fill(cr);
}

void setStyle(cairo_t* cr, const Model& m, const Model::Style& s) {
    cairo_set_line_width(cr, s.width);
    cairo_set_line_cap(cr, s.cap);
    cairo_set_line_join(cr, s.join);
    cairo_set_miter_limit(cr, s.miterLimit);
    cairo_set_dash(cr, s.dashCount ? m.dashes.data() + s.firstDash : nullptr, int(s.dashCount), s.dashOffset);
}

// How far a stroke of style `s` reaches beyond its path, in the path's units: half the
// line's width, as far again as a miter may stretch, or to a square cap's corner.
double strokeReach(const Model::Style& s) {
    double most = 1;
    if (s.join == CAIRO_LINE_JOIN_MITER) most = std::max(most, s.miterLimit);
    if (s.cap == CAIRO_LINE_CAP_SQUARE) most = std::max(most, std::sqrt(2.0));
    return s.width / 2 * most;
}

// Strokes the path added with the operation's source and style.
void stroke(cairo_t* cr, const Model& m, const Model::Op& op) {
    setSource(cr, m, m.sources[op.source]);
    setStyle(cr, m, m.styles[op.style]);
    cairo_set_antialias(cr, op.antialias);
    cairo_stroke(cr);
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

// How far beyond a subpath's box, in device pixels, its edges may reach in cairo: the
// coverage of a pixel comes from the edges within it alone, but cairo rounds points to
// 1/256 of a pixel and flattens curves in those units, which moves an edge a little.
constexpr double kEdgeSpread = 0.25;

// A long path that a deadline may stop is cut into runs of rows of about this many steps at
// most: a run takes about as long as a large operation.
constexpr std::uint32_t kVerbsPerRun = 512;
// A gradient that a deadline may stop is cut into runs of rows of about this many pixels at
// most: pixman works out each of a radial gradient's pixels anew, which took a band of a
// screen's width 8 ms in a page throttled four times.
constexpr double kGradientPixelsPerRun = 8192;

// Whether `op` colours pixels from a gradient over more of `open` than a run of it colours.
bool costlyPixels(const Model& m, const Model::Op& op, const DeviceArea& area, const DeviceArea& open) {
    if (m.sources[op.source].kind == Model::SourceKind::Solid) return false;
    const DeviceArea within = open.within(area);
    return within.x0 < within.x1 && (within.x1 - within.x0) * (within.y1 - within.y0) > kGradientPixelsPerRun;
}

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
    const bool timed = deadline != kNoDeadline;
    // The clock is read after each operation drawn and each run: reading it costs less than
    // the smallest of them, and one large one drawn past the deadline holds the frame.
    const auto timeUp = [&] { return timed && std::chrono::steady_clock::now() >= deadline; };
    while (next_ < m_.ops.size()) {
        if (!runs_.runs.empty()) {
            paintRun(m_.ops[next_], runs_.runs[nextRun_]);
            if (++nextRun_ == runs_.runs.size()) {
                runs_ = {};
                nextRun_ = 0;
                ++next_;
            }
            if (timeUp()) break;
            continue;
        }
        const bool drawn = draw(m_.ops[next_], timed);
        if (runs_.runs.empty()) ++next_;
        if (drawn && timeUp()) break;
    }
    if (next_ < m_.ops.size()) return false;
    finish();
    status_ = cairo_status(cr_);
    return true;
}

bool DrawingPainting::draw(const Model::Op& op, bool timed) {
    cairo_t* cr = cr_;
    if (op.kind == Model::OpKind::ResetClip) {
        cairo_restore(cr);
        cairo_save(cr);
        open_ = drawable_;
        return false;
    }
    const DeviceArea area = deviceArea(toDevice_, op.box);
    if (op.kind != Model::OpKind::Clip && !area.meets(open_)) return false;
    cairo_matrix_t matrix;
    if (!opMatrix(op, matrix)) return false;
    cairo_set_matrix(cr, &matrix);
    switch (op.kind) {
        case Model::OpKind::Fill:
        case Model::OpKind::Stroke: {
            const bool fills = op.kind == Model::OpKind::Fill;
            const double reach = fills ? 0 : strokeReach(m_.styles[op.style]);
            // A long path that a deadline may stop is cut into runs of rows, which the
            // painting paints one at a time from here on.
            if (timed) {
                runs_ = cutIntoRuns(subpaths_.of(op.path), matrix, area, open_, kVerbsPerRun, reach, kEdgeSpread);
                if (runs_.runs.size() <= 1 && costlyPixels(m_, op, area, open_))
                    runs_ = cutIntoRows(area, open_, kGradientPixelsPerRun);
                if (runs_.runs.size() > 1) return true;
                runs_ = {};
            }
            if (!addPathWithin(cr, m_, subpaths_, op.path, matrix, reach, open_.grown(kEdgeSpread))) return true;
            fills ? fill(cr, m_, op) : stroke(cr, m_, op);
            return true;
        }
        case Model::OpKind::Clip:
            addPathWithin(cr, m_, subpaths_, op.path, matrix, 0, open_.grown(kEdgeSpread));
            cairo_set_fill_rule(cr, op.fillRule);
            cairo_set_antialias(cr, op.antialias);
            cairo_clip(cr);
            open_ = open_.within(area);
            return true;
        case Model::OpKind::Paint:
            if (timed && costlyPixels(m_, op, area, open_)) {
                runs_ = cutIntoRows(area, open_, kGradientPixelsPerRun);
                if (runs_.runs.size() > 1) return true;
                runs_ = {};
            }
            setSource(cr, m_, m_.sources[op.source]);
            cairo_paint(cr);
            return true;
        case Model::OpKind::ResetClip: break;
    }
    return false;
}

bool DrawingPainting::opMatrix(const Model::Op& op, cairo_matrix_t& matrix) const {
    cairo_matrix_multiply(&matrix, &m_.matrices[op.matrix], &toDevice_);
    return invertible(matrix);
}

void DrawingPainting::paintRun(const Model::Op& op, const PathRuns::Run& run) {
    cairo_t* cr = cr_;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, runs_.x0, run.y0, runs_.x1 - runs_.x0, run.y1 - run.y0);
    cairo_clip(cr);
    cairo_matrix_t matrix;
    opMatrix(op, matrix);
    cairo_set_matrix(cr, &matrix);
    if (op.kind == Model::OpKind::Paint) {
        setSource(cr, m_, m_.sources[op.source]);
        cairo_paint(cr);
        cairo_restore(cr);
        return;
    }
    if (run.count == 0) {
        // Rows of a gradient's fill or stroke: the path whole, as far as it reaches them.
        const double reach = op.kind == Model::OpKind::Fill ? 0 : strokeReach(m_.styles[op.style]);
        const DeviceArea rows{runs_.x0, double(run.y0), runs_.x1, double(run.y1)};
        addPathWithin(cr, m_, subpaths_, op.path, matrix, reach, rows.grown(kEdgeSpread));
    } else {
        cairo_new_path(cr);
        const std::span<const DrawingSubpaths::Subpath> parts = subpaths_.of(op.path);
        for (std::uint32_t i = 0; i < run.count; ++i) {
            const DrawingSubpaths::Subpath& part = parts[runs_.subpaths[run.first + i]];
            addSteps(cr, m_, part.firstVerb, part.verbCount, part.firstPoint);
        }
    }
    op.kind == Model::OpKind::Fill ? fill(cr, m_, op) : stroke(cr, m_, op);
    cairo_restore(cr);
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
