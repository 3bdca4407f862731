#include "render/renderer.h"

#include "runtime/shape.h"
#include "text/text_block.h"

namespace render {

namespace {

cairo_matrix_t toCairo(const rt::Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

}  // namespace

Renderer::Renderer(std::filesystem::path assetsFolder) : artwork_(std::move(assetsFolder)) {
    rt::Shape::setCoverageTest([this](const rt::Shape& shape, rt::Point local) {
        return artwork_.covers(shape.source(), shape.box(), local);
    });
}

Renderer::~Renderer() { rt::Shape::setCoverageTest({}); }

void Renderer::draw(cairo_t* cr, const rt::Stage& stage) {
    const rt::Clip* root = stage.root();
    if (!root) return;
    artwork_.beginFrame();
    cairo_get_matrix(cr, &stageToDevice_);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, stage.width(), stage.height());
    cairo_clip(cr);
    drawObject(cr, *root);
    cairo_restore(cr);
}

void Renderer::drawObject(cairo_t* cr, const rt::DisplayObject& object) {
    if (!object.visible() || object.alpha() <= 0) return;
    const rt::Matrix local = object.localMatrix();
    // A flattened object draws nothing, and cairo refuses a matrix it cannot invert.
    if (!local.invertible()) return;

    cairo_save(cr);
    const cairo_matrix_t matrix = toCairo(local);
    cairo_transform(cr, &matrix);
    const double alpha = object.alpha();
    if (alpha >= 1) {
        drawOwnContent(cr, object, 1);
        drawChildren(cr, object);
    } else if ((object.type() == rt::NodeType::Shape || object.type() == rt::NodeType::Text) &&
               object.children().empty()) {
        drawOwnContent(cr, object, alpha);
    } else {
        // Parts that overlap must fade as one picture, not show through each other. The
        // group is only as large as what the object draws, not the whole target.
        clipToStageBounds(cr, object);
        cairo_push_group(cr);
        drawOwnContent(cr, object, 1);
        drawChildren(cr, object);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

void Renderer::clipToStageBounds(cairo_t* cr, const rt::DisplayObject& object) const {
    const rt::Rect bounds = object.stageBounds();
    cairo_matrix_t local;
    cairo_get_matrix(cr, &local);
    cairo_set_matrix(cr, &stageToDevice_);
    // Room on each side for anti-aliased edges and for the marks of text that reach a
    // little beyond its box.
    constexpr double kMargin = 4;
    cairo_rectangle(cr, bounds.x - kMargin, bounds.y - kMargin, bounds.w + 2 * kMargin, bounds.h + 2 * kMargin);
    cairo_clip(cr);
    cairo_set_matrix(cr, &local);
}

void Renderer::drawOwnContent(cairo_t* cr, const rt::DisplayObject& object, double alpha) {
    switch (object.type()) {
        case rt::NodeType::Shape: {
            const auto& shape = static_cast<const rt::Shape&>(object);
            artwork_.draw(cr, shape.source(), shape.box(), alpha);
            break;
        }
        case rt::NodeType::Text: static_cast<const text::TextBlock&>(object).paint(cr, alpha); break;
        case rt::NodeType::Clip:
        case rt::NodeType::Button:
        case rt::NodeType::Loader: break;
    }
}

void Renderer::drawChildren(cairo_t* cr, const rt::DisplayObject& object) {
    for (const auto& child : object.children()) drawObject(cr, *child);
}

}  // namespace render
