#include "svg_capture.h"

#include <dlfcn.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <vector>

namespace drawings {

// cairo's own function of the name, found past this program's.
template <typename Function>
Function cairos(const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) {
        std::fprintf(stderr, "make_drawings: cairo has no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

namespace {

using Model = render::DrawingModel;
#define CAIROS(name) static const auto real = drawings::cairos<decltype(&name)>(#name)

struct Clip {
    std::uint32_t path, matrix;
    cairo_fill_rule_t rule;
    cairo_antialias_t antialias;
    float box[4];
    bool operator==(const Clip& o) const {
        return path == o.path && matrix == o.matrix && rule == o.rule && antialias == o.antialias &&
               std::equal(box, box + 4, o.box);
    }
};

// What cairo_save keeps and cairo_restore brings back, as far as a drawing needs it.
struct Level {
    std::vector<Clip> clips;
    cairo_matrix_t sourceMatrix;  // the matrix in force when the source was set
};

bool sameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

cairo_matrix_t matrixOf(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return m;
}

cairo_matrix_t inverted(cairo_matrix_t m) {
    cairo_matrix_invert(&m);
    return m;
}

// `first` applied, then `second`.
cairo_matrix_t then(const cairo_matrix_t& first, const cairo_matrix_t& second) {
    cairo_matrix_t r;
    cairo_matrix_multiply(&r, &first, &second);
    return r;
}

struct Box {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool empty() const { return !(x1 > x0 && y1 > y0); }
};

// The box that `box` in the space `m` maps from covers.
Box mapped(const cairo_matrix_t& m, const Box& box) {
    Box out;
    for (const auto& [x, y] : {std::pair{box.x0, box.y0}, {box.x1, box.y0}, {box.x0, box.y1}, {box.x1, box.y1}}) {
        double dx = x, dy = y;
        cairo_matrix_transform_point(&m, &dx, &dy);
        out = {std::min(out.x0, dx), std::min(out.y0, dy), std::max(out.x1, dx), std::max(out.y1, dy)};
    }
    return out;
}

Box meet(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

class Capture {
public:
    // `frame` gives the drawing's size, view box and fit; the document is drawn at its size.
    Capture(cairo_t* cr, const Model& frame)
        : cr_(cr), toViewBox_(inverted(render::drawingFit(frame, frame.width, frame.height))), model_(frame) {
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        levels_.push_back({{}, identity});
    }

    bool captures(cairo_t* cr) const { return cr == cr_; }
    void refuse(const std::string& what) {
        if (failure_.empty()) failure_ = what;
    }
    const std::string& failure() const { return failure_; }
    Model& model() { return model_; }

    // The path being built, in the space of the matrix in force at its first step.
    void newPath() {
        verbs_.clear();
        points_.clear();
        pathHasMatrix_ = false;
        currentPoint_ = false;
    }
    void newSubPath() { currentPoint_ = false; }
    void step(Model::Verb verb, std::initializer_list<double> xy) {
        const cairo_matrix_t now = matrixOf(cr_);
        if (!pathHasMatrix_) {
            pathMatrix_ = now;
            pathHasMatrix_ = true;
        }
        const bool sameSpace = sameMatrix(now, pathMatrix_);
        const cairo_matrix_t toPath = then(now, inverted(pathMatrix_));
        for (auto p = xy.begin(); p != xy.end(); p += 2) {
            double x = p[0], y = p[1];
            if (!sameSpace) cairo_matrix_transform_point(&toPath, &x, &y);
            points_.push_back(x);
            points_.push_back(y);
        }
        verbs_.push_back(verb);
        currentPoint_ = true;
    }
    bool hasCurrentPoint() const { return currentPoint_; }

    void save() { levels_.push_back(levels_.back()); }
    void restore() {
        if (levels_.size() > 1) levels_.pop_back();
    }
    void sourceSet() { levels_.back().sourceMatrix = matrixOf(cr_); }
    void resetClip() { levels_.back().clips.clear(); }

    void clip() {
        const cairo_matrix_t space = pathSpace();
        Box box;
        cairo_fill_extents(cr_, &box.x0, &box.y0, &box.x1, &box.y1);
        const Box onDevice = meet(mapped(matrixOf(cr_), box), clipOnDevice());
        Clip c{pathIndex(space), matrixIndex(space), cairo_get_fill_rule(cr_), cairo_get_antialias(cr_), {}};
        storeBox(onDevice, c.box);
        levels_.back().clips.push_back(c);
    }

    void fill() {
        Box box;
        cairo_fill_extents(cr_, &box.x0, &box.y0, &box.x1, &box.y1);
        const Box onDevice = meet(mapped(matrixOf(cr_), box), clipOnDevice());
        if (onDevice.empty() || !drawable()) return;  // draws nothing
        const cairo_matrix_t space = pathSpace();
        Model::Op op;
        op.kind = Model::OpKind::Fill;
        op.fillRule = cairo_get_fill_rule(cr_);
        op.antialias = cairo_get_antialias(cr_);
        op.path = pathIndex(space);
        op.source = sourceIndex(space);
        op.matrix = matrixIndex(space);
        add(op, onDevice);
    }

    void stroke() {
        // The pen follows the matrix in force now; the path is kept in that space.
        const cairo_matrix_t space = matrixOf(cr_);
        Box box;
        cairo_path_extents(cr_, &box.x0, &box.y0, &box.x1, &box.y1);
        const double width = cairo_get_line_width(cr_);
        const double reach = cairo_get_line_join(cr_) == CAIRO_LINE_JOIN_MITER
                                 ? width / 2 * std::max(1.0, cairo_get_miter_limit(cr_))
                                 : width / 2 * M_SQRT2;
        box = {box.x0 - reach, box.y0 - reach, box.x1 + reach, box.y1 + reach};
        const Box onDevice = meet(mapped(space, box), clipOnDevice());
        if (verbs_.empty() || onDevice.empty() || !drawable()) return;
        Model::Op op;
        op.kind = Model::OpKind::Stroke;
        op.antialias = cairo_get_antialias(cr_);
        op.path = pathIndex(space);
        op.source = sourceIndex(space);
        op.style = styleIndex();
        op.matrix = matrixIndex(space);
        add(op, onDevice);
    }

    void paint() {
        const Box onDevice = clipOnDevice();
        if (onDevice.empty() || !drawable()) return;
        const cairo_matrix_t space = matrixOf(cr_);
        Model::Op op;
        op.kind = Model::OpKind::Paint;
        op.source = sourceIndex(space);
        op.matrix = matrixIndex(space);
        add(op, onDevice);
    }

private:
    // The space the path's points are kept in: that of its first step, or the present one.
    cairo_matrix_t pathSpace() const { return pathHasMatrix_ ? pathMatrix_ : matrixOf(cr_); }

    bool drawable() {
        if (cairo_get_operator(cr_) != CAIRO_OPERATOR_OVER) refuse("an operator other than over");
        if (cairo_get_tolerance(cr_) != 0.1) refuse("a tolerance of its own");
        return failure_.empty();
    }

    Box clipOnDevice() const {
        Box box;
        cairo_clip_extents(cr_, &box.x0, &box.y0, &box.x1, &box.y1);
        return mapped(matrixOf(cr_), box);
    }

    void storeBox(const Box& onDevice, float out[4]) const {
        const Box b = mapped(toViewBox_, onDevice);
        // Outwards, so that the box still holds all that the operation touches.
        out[0] = std::nextafter(float(b.x0), -INFINITY);
        out[1] = std::nextafter(float(b.y0), -INFINITY);
        out[2] = std::nextafter(float(b.x1), INFINITY);
        out[3] = std::nextafter(float(b.y1), INFINITY);
        if (b.empty()) out[2] = out[0], out[3] = out[1];
    }

    // The clips the operations so far leave in force are brought to those in force now.
    void add(Model::Op op, const Box& onDevice) {
        const std::vector<Clip>& wanted = levels_.back().clips;
        const bool extends = emitted_.size() <= wanted.size() && std::equal(emitted_.begin(), emitted_.end(), wanted.begin());
        if (!extends) {
            model_.ops.push_back({Model::OpKind::ResetClip, CAIRO_FILL_RULE_WINDING, CAIRO_ANTIALIAS_DEFAULT, 0, 0, 0, 0, {}});
            emitted_.clear();
        }
        for (std::size_t i = emitted_.size(); i < wanted.size(); ++i) {
            const Clip& c = wanted[i];
            Model::Op clip{Model::OpKind::Clip, c.rule, c.antialias, c.path, 0, 0, c.matrix, {}};
            std::copy(c.box, c.box + 4, clip.box);
            model_.ops.push_back(clip);
        }
        emitted_ = wanted;
        storeBox(onDevice, op.box);
        model_.ops.push_back(op);
    }

    std::uint32_t matrixIndex(const cairo_matrix_t& userToDevice) { return keep(then(userToDevice, toViewBox_)); }

    std::uint32_t keep(const cairo_matrix_t& m) {
        const std::string key(reinterpret_cast<const char*>(&m), sizeof m);
        const auto [at, added] = matrices_.emplace(key, std::uint32_t(model_.matrices.size()));
        if (added) model_.matrices.push_back(m);
        return at->second;
    }

    // The path built so far, its points in the space of `userToDevice`.
    std::uint32_t pathIndex(const cairo_matrix_t& userToDevice) {
        std::vector<double> points(points_.size());
        const bool sameSpace = sameMatrix(userToDevice, pathSpace());
        const cairo_matrix_t move = then(pathSpace(), inverted(userToDevice));
        for (std::size_t i = 0; i < points_.size(); i += 2) {
            double x = points_[i], y = points_[i + 1];
            if (!sameSpace) cairo_matrix_transform_point(&move, &x, &y);
            points[i] = x;
            points[i + 1] = y;
        }
        std::string key(reinterpret_cast<const char*>(verbs_.data()), verbs_.size());
        key += '|';
        key.append(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(double));
        const auto [at, added] = paths_.emplace(std::move(key), std::uint32_t(model_.paths.size()));
        if (added) {
            model_.paths.push_back({std::uint32_t(model_.verbs.size()), std::uint32_t(verbs_.size()),
                                    std::uint32_t(model_.points.size() / 2)});
            model_.verbs.insert(model_.verbs.end(), verbs_.begin(), verbs_.end());
            model_.points.insert(model_.points.end(), points.begin(), points.end());
        }
        return at->second;
    }

    std::uint32_t sourceIndex(const cairo_matrix_t& userToDevice) {
        cairo_pattern_t* pattern = cairo_get_source(cr_);
        Model::Source s;
        const cairo_pattern_type_t type = cairo_pattern_get_type(pattern);
        if (type == CAIRO_PATTERN_TYPE_SOLID) {
            cairo_pattern_get_rgba(pattern, &s.values[0], &s.values[1], &s.values[2], &s.values[3]);
            cairo_matrix_t identity;
            cairo_matrix_init_identity(&identity);
            s.matrix = keep(identity);
        } else if (type == CAIRO_PATTERN_TYPE_LINEAR || type == CAIRO_PATTERN_TYPE_RADIAL) {
            double* v = s.values;
            if (type == CAIRO_PATTERN_TYPE_LINEAR) {
                s.kind = Model::SourceKind::Linear;
                cairo_pattern_get_linear_points(pattern, &v[0], &v[1], &v[2], &v[3]);
            } else {
                s.kind = Model::SourceKind::Radial;
                cairo_pattern_get_radial_circles(pattern, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
            }
            s.extend = cairo_pattern_get_extend(pattern);
            // The gradient's place, from the space the source was set in to the operation's.
            cairo_matrix_t own;
            cairo_pattern_get_matrix(pattern, &own);
            s.matrix = keep(then(then(userToDevice, inverted(levels_.back().sourceMatrix)), own));
            int count = 0;
            cairo_pattern_get_color_stop_count(pattern, &count);
            std::vector<Model::Stop> stops;
            for (int i = 0; i < count; ++i) {
                double o, r, g, b, a;
                cairo_pattern_get_color_stop_rgba(pattern, i, &o, &r, &g, &b, &a);
                stops.push_back({float(o), float(r), float(g), float(b), float(a)});
            }
            const auto found = std::search(model_.stops.begin(), model_.stops.end(), stops.begin(), stops.end());
            s.firstStop = std::uint32_t(found - model_.stops.begin());
            if (found == model_.stops.end()) model_.stops.insert(model_.stops.end(), stops.begin(), stops.end());
            s.stopCount = std::uint32_t(stops.size());
        } else {
            refuse("a source other than a colour or a gradient (an image, a mask or a group)");
        }
        const auto found = std::find(model_.sources.begin(), model_.sources.end(), s);
        if (found != model_.sources.end()) return std::uint32_t(found - model_.sources.begin());
        model_.sources.push_back(s);
        return std::uint32_t(model_.sources.size() - 1);
    }

    std::uint32_t styleIndex() {
        Model::Style s;
        s.width = cairo_get_line_width(cr_);
        s.miterLimit = cairo_get_miter_limit(cr_);
        s.cap = cairo_get_line_cap(cr_);
        s.join = cairo_get_line_join(cr_);
        std::vector<double> dashes(std::size_t(cairo_get_dash_count(cr_)));
        cairo_get_dash(cr_, dashes.data(), &s.dashOffset);
        const auto found = std::search(model_.dashes.begin(), model_.dashes.end(), dashes.begin(), dashes.end());
        s.firstDash = dashes.empty() ? 0 : std::uint32_t(found - model_.dashes.begin());
        if (!dashes.empty() && found == model_.dashes.end())
            model_.dashes.insert(model_.dashes.end(), dashes.begin(), dashes.end());
        s.dashCount = std::uint32_t(dashes.size());
        if (dashes.empty()) s.dashOffset = 0;
        const auto same = std::find(model_.styles.begin(), model_.styles.end(), s);
        if (same != model_.styles.end()) return std::uint32_t(same - model_.styles.begin());
        model_.styles.push_back(s);
        return std::uint32_t(model_.styles.size() - 1);
    }

    cairo_t* cr_;
    cairo_matrix_t toViewBox_;
    std::string failure_;
    Model model_;
    std::vector<Model::Verb> verbs_;
    std::vector<double> points_;
    cairo_matrix_t pathMatrix_{};
    bool pathHasMatrix_ = false;
    bool currentPoint_ = false;
    std::vector<Level> levels_;
    std::vector<Clip> emitted_;
    std::map<std::string, std::uint32_t> matrices_, paths_;
};

Capture* capturing = nullptr;

// The capture that `cr` draws for; calls that draw on another context while a document is
// captured mean the document is drawn through a surface of its own.
Capture* on(cairo_t* cr, bool draws = false) {
    if (!capturing) return nullptr;
    if (capturing->captures(cr)) return capturing;
    if (draws) capturing->refuse("drawing through a surface of its own (a mask, a filter or a group)");
    return nullptr;
}

// Refuses the document for `what` when the captured context does it.
void refuse(cairo_t* cr, const char* what) {
    if (capturing && capturing->captures(cr)) capturing->refuse(what);
}

// Refuses text on any context: librsvg sets its outlines on one of its own.
void refuseText() {
    if (capturing) capturing->refuse("text");
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// How the root element fits its view box into a box of another shape.
bool fitOf(const std::string& bytes, Model::Fit& fit, std::string& error) {
    std::smatch root;
    static const std::regex svgElement("<svg[\\s][^>]*>");
    std::string head = bytes.substr(0, 4096);
    if (!std::regex_search(head, root, svgElement)) {
        error = "no <svg> element near the start";
        return false;
    }
    std::smatch value;
    static const std::regex aspect("preserveAspectRatio\\s*=\\s*[\"']([^\"']*)[\"']");
    const std::string element = root.str();
    if (!std::regex_search(element, value, aspect) || value[1] == "xMidYMid" || value[1] == "xMidYMid meet") {
        fit = Model::Fit::Meet;
        return true;
    }
    if (value[1] == "none") {
        fit = Model::Fit::Stretch;
        return true;
    }
    error = "preserveAspectRatio=\"" + value[1].str() + "\", which a drawing cannot hold";
    return false;
}

std::string messageOf(GError* failure) {
    std::string message = failure ? failure->message : "unknown failure";
    if (failure) g_error_free(failure);
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
    return message;
}

}  // namespace

bool captureSvg(const std::string& bytes, Model& model, cairo_surface_t*& painted, std::string& error) {
    painted = nullptr;
    // A document type declaration is where entities are declared, and libxml2 loses memory
    // on entities that refer to each other; no artwork of the lesson declares one.
    const std::string lower = lowered(bytes);
    if (lower.find("<!doctype") != std::string::npos || lower.find("<!entity") != std::string::npos) {
        error = "it declares a document type, which the lesson's artwork never needs";
        return false;
    }
    Model::Fit fit = Model::Fit::Meet;
    if (!fitOf(bytes, fit, error)) return false;
    GError* failure = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &failure);
    if (!handle) {
        error = "not an SVG document (" + messageOf(failure) + ")";
        return false;
    }
    gboolean hasWidth, hasHeight, hasViewBox;
    RsvgLength w, h;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && hasViewBox) {
        width = viewBox.width;
        height = viewBox.height;
    }
    if (!hasViewBox || !(viewBox.width > 0 && viewBox.height > 0) || !(width > 0 && height > 0)) {
        g_object_unref(handle);
        error = "it has no view box or no size";
        return false;
    }
    Model frame;
    frame.width = width;
    frame.height = height;
    frame.viewBox[0] = viewBox.x;
    frame.viewBox[1] = viewBox.y;
    frame.viewBox[2] = viewBox.width;
    frame.viewBox[3] = viewBox.height;
    frame.fit = fit;

    painted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::ceil(width)), int(std::ceil(height)));
    cairo_t* cr = cairo_create(painted);
    Capture capture(cr, frame);
    capturing = &capture;
    const RsvgRectangle viewport{0, 0, width, height};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &failure);
    capturing = nullptr;
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    g_object_unref(handle);
    cairo_surface_flush(painted);
    if (!drawn) {
        error = "it cannot be drawn (" + messageOf(failure) + ")";
    } else if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cairo failed drawing it (") + cairo_status_to_string(status) + ")";
    } else if (!capture.failure().empty()) {
        error = "it needs " + capture.failure() + ", which a drawing cannot hold";
    } else {
        model = std::move(capture.model());
        return true;
    }
    cairo_surface_destroy(painted);
    painted = nullptr;
    return false;
}

}  // namespace drawings

// cairo's functions that build paths and draw, as this program has them: each notes what it
// does for the captured context and then does it.
using drawings::capturing;
using drawings::on;
using Verb = render::DrawingModel::Verb;

extern "C" {

void cairo_new_path(cairo_t* cr) {
    CAIROS(cairo_new_path);
    if (auto* c = on(cr)) c->newPath();
    real(cr);
}

void cairo_new_sub_path(cairo_t* cr) {
    CAIROS(cairo_new_sub_path);
    if (auto* c = on(cr)) c->newSubPath();
    real(cr);
}

void cairo_move_to(cairo_t* cr, double x, double y) {
    CAIROS(cairo_move_to);
    if (auto* c = on(cr)) c->step(Verb::Move, {x, y});
    real(cr, x, y);
}

void cairo_line_to(cairo_t* cr, double x, double y) {
    CAIROS(cairo_line_to);
    if (auto* c = on(cr)) c->step(c->hasCurrentPoint() ? Verb::Line : Verb::Move, {x, y});
    real(cr, x, y);
}

void cairo_curve_to(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3) {
    CAIROS(cairo_curve_to);
    if (auto* c = on(cr)) {
        if (!c->hasCurrentPoint()) c->step(Verb::Move, {x1, y1});
        c->step(Verb::Curve, {x1, y1, x2, y2, x3, y3});
    }
    real(cr, x1, y1, x2, y2, x3, y3);
}

void cairo_close_path(cairo_t* cr) {
    CAIROS(cairo_close_path);
    if (auto* c = on(cr); c && c->hasCurrentPoint()) c->step(Verb::Close, {});
    real(cr);
}

void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height) {
    CAIROS(cairo_rectangle);
    if (auto* c = on(cr)) {
        c->step(Verb::Move, {x, y});
        c->step(Verb::Line, {x + width, y});
        c->step(Verb::Line, {x + width, y + height});
        c->step(Verb::Line, {x, y + height});
        c->step(Verb::Close, {});
    }
    real(cr, x, y, width, height);
}

#define REFUSED(name, refusal, ...) \
    {                               \
        CAIROS(name);               \
        refusal;                    \
        real(__VA_ARGS__);          \
    }

void cairo_rel_move_to(cairo_t* cr, double dx, double dy)
    REFUSED(cairo_rel_move_to, drawings::refuse(cr, "relative path steps"), cr, dx, dy)
void cairo_rel_line_to(cairo_t* cr, double dx, double dy)
    REFUSED(cairo_rel_line_to, drawings::refuse(cr, "relative path steps"), cr, dx, dy)
void cairo_rel_curve_to(cairo_t* cr, double a, double b, double c, double d, double e, double f)
    REFUSED(cairo_rel_curve_to, drawings::refuse(cr, "relative path steps"), cr, a, b, c, d, e, f)
void cairo_arc(cairo_t* cr, double x, double y, double r, double a1, double a2)
    REFUSED(cairo_arc, drawings::refuse(cr, "arcs drawn by cairo"), cr, x, y, r, a1, a2)
void cairo_arc_negative(cairo_t* cr, double x, double y, double r, double a1, double a2)
    REFUSED(cairo_arc_negative, drawings::refuse(cr, "arcs drawn by cairo"), cr, x, y, r, a1, a2)
void cairo_append_path(cairo_t* cr, const cairo_path_t* path)
    REFUSED(cairo_append_path, drawings::refuse(cr, "copied paths"), cr, path)
void cairo_text_path(cairo_t* cr, const char* utf8) REFUSED(cairo_text_path, drawings::refuseText(), cr, utf8)
void cairo_glyph_path(cairo_t* cr, const cairo_glyph_t* glyphs, int n)
    REFUSED(cairo_glyph_path, drawings::refuseText(), cr, glyphs, n)
void cairo_show_text(cairo_t* cr, const char* utf8) REFUSED(cairo_show_text, drawings::refuseText(), cr, utf8)
void cairo_show_glyphs(cairo_t* cr, const cairo_glyph_t* glyphs, int n)
    REFUSED(cairo_show_glyphs, drawings::refuseText(), cr, glyphs, n)
void cairo_mask(cairo_t* cr, cairo_pattern_t* p) REFUSED(cairo_mask, drawings::refuse(cr, "a mask"), cr, p)
void cairo_mask_surface(cairo_t* cr, cairo_surface_t* s, double x, double y)
    REFUSED(cairo_mask_surface, drawings::refuse(cr, "a mask"), cr, s, x, y)
void cairo_push_group(cairo_t* cr) REFUSED(cairo_push_group, drawings::refuse(cr, "a group drawn apart"), cr)
void cairo_push_group_with_content(cairo_t* cr, cairo_content_t content)
    REFUSED(cairo_push_group_with_content, drawings::refuse(cr, "a group drawn apart"), cr, content)

// librsvg sets text with Pango, which makes its outlines inside cairo: text would be drawn
// in whatever fonts the building machine has. Only the steps that draw or outline are
// taken over; their layouts are Pango's and passed on untouched.
#define PANGO_REFUSED(name)                                                             \
    void name(cairo_t* cr, void* layout) {                                              \
        static const auto real = drawings::cairos<void (*)(cairo_t*, void*)>(#name);   \
        drawings::refuseText();                                                         \
        real(cr, layout);                                                               \
    }
PANGO_REFUSED(pango_cairo_layout_path)
PANGO_REFUSED(pango_cairo_layout_line_path)
PANGO_REFUSED(pango_cairo_show_layout)
PANGO_REFUSED(pango_cairo_show_layout_line)

void cairo_show_text_glyphs(cairo_t* cr, const char* utf8, int utf8Length, const cairo_glyph_t* glyphs, int glyphCount,
                            const cairo_text_cluster_t* clusters, int clusterCount, cairo_text_cluster_flags_t flags) {
    CAIROS(cairo_show_text_glyphs);
    drawings::refuseText();
    real(cr, utf8, utf8Length, glyphs, glyphCount, clusters, clusterCount, flags);
}

void cairo_save(cairo_t* cr) {
    CAIROS(cairo_save);
    if (auto* c = on(cr)) c->save();
    real(cr);
}

void cairo_restore(cairo_t* cr) {
    CAIROS(cairo_restore);
    if (auto* c = on(cr)) c->restore();
    real(cr);
}

void cairo_set_source(cairo_t* cr, cairo_pattern_t* source) {
    CAIROS(cairo_set_source);
    real(cr, source);
    if (auto* c = on(cr)) c->sourceSet();
}

void cairo_set_source_rgb(cairo_t* cr, double r, double g, double b) {
    CAIROS(cairo_set_source_rgb);
    real(cr, r, g, b);
    if (auto* c = on(cr)) c->sourceSet();
}

void cairo_set_source_rgba(cairo_t* cr, double r, double g, double b, double a) {
    CAIROS(cairo_set_source_rgba);
    real(cr, r, g, b, a);
    if (auto* c = on(cr)) c->sourceSet();
}

void cairo_set_source_surface(cairo_t* cr, cairo_surface_t* surface, double x, double y) {
    CAIROS(cairo_set_source_surface);
    real(cr, surface, x, y);
    if (auto* c = on(cr)) c->sourceSet();
}

void cairo_fill(cairo_t* cr) {
    CAIROS(cairo_fill);
    if (auto* c = on(cr, true)) c->fill();
    real(cr);
    if (auto* c = on(cr)) c->newPath();
}

void cairo_fill_preserve(cairo_t* cr) {
    CAIROS(cairo_fill_preserve);
    if (auto* c = on(cr, true)) c->fill();
    real(cr);
}

void cairo_stroke(cairo_t* cr) {
    CAIROS(cairo_stroke);
    if (auto* c = on(cr, true)) c->stroke();
    real(cr);
    if (auto* c = on(cr)) c->newPath();
}

void cairo_stroke_preserve(cairo_t* cr) {
    CAIROS(cairo_stroke_preserve);
    if (auto* c = on(cr, true)) c->stroke();
    real(cr);
}

void cairo_clip(cairo_t* cr) {
    CAIROS(cairo_clip);
    if (auto* c = on(cr, true)) c->clip();
    real(cr);
    if (auto* c = on(cr)) c->newPath();
}

void cairo_clip_preserve(cairo_t* cr) {
    CAIROS(cairo_clip_preserve);
    if (auto* c = on(cr, true)) c->clip();
    real(cr);
}

void cairo_reset_clip(cairo_t* cr) {
    CAIROS(cairo_reset_clip);
    if (auto* c = on(cr)) c->resetClip();
    real(cr);
}

void cairo_paint(cairo_t* cr) {
    CAIROS(cairo_paint);
    if (auto* c = on(cr, true)) c->paint();
    real(cr);
}

void cairo_paint_with_alpha(cairo_t* cr, double alpha) {
    CAIROS(cairo_paint_with_alpha);
    if (auto* c = on(cr, true)) {
        if (alpha >= 1)
            c->paint();
        else
            c->refuse("a group drawn apart with an opacity");
    }
    real(cr, alpha);
}

}  // extern "C"
