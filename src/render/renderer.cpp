#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/cairo_matrix.h"
#include "render/effects.h"
#include "render/picture_files.h"
#include "runtime/button.h"
#include "runtime/picture.h"
#include "runtime/shape.h"
#include "runtime/text_node.h"

namespace render {

namespace {

rt::Rect deviceRect(const cairo_matrix_t& m, const rt::Rect& r) { return fromCairo(m).mapRect(r); }

// Rounds to whole pixels and keeps the result usable as a raster side: 0.3 gives 1 instead of 0,
// and 5000 gives 4096.
int rasterSide(double deviceLength) { return std::clamp(int(std::lround(deviceLength)), 1, 4096); }

// Drawn exactly where its box lies, whole: nothing moves, fades, clips or hides it.
bool drawnAsPlaced(const rt::DisplayObject& object) {
    const rt::Matrix m = object.localMatrix();
    return object.visible() && object.alpha() >= 1 && !object.transition() && !object.clipBox() && m.a == 1 &&
           m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}

// The shapes a frame will draw, with the raster size each is drawn at, as the artwork
// cache works it out. What an effect is drawing is left out: it changes size each frame.
void wantedBelow(const rt::DisplayObject& object, const rt::Matrix& parent,
                   std::vector<ArtworkCache::Wanted>& out) {
    if (!object.visible() || object.alpha() <= 0 || object.transition()) return;
    const rt::Matrix local = object.localMatrix();
    if (!local.invertible()) return;
    const rt::Matrix m = parent * local;
    if (object.type() == rt::NodeType::Shape) {
        const auto& shape = static_cast<const rt::Shape&>(object);
        const rt::Rect& box = shape.box();
        if (!box.empty())
            out.push_back({shape.source(), rasterSide(std::hypot(m.a * box.w, m.b * box.w)),
                           rasterSide(std::hypot(m.c * box.h, m.d * box.h))});
    }
    for (const auto& child : object.children()) wantedBelow(*child, m, out);
}

}  // namespace

// The two shape hooks are static and capture this object, so they hold only while it lives and
// stays at its address; the destructor clears both. The picture decoder captures nothing of it
// here and is left installed.
Renderer::Renderer(std::filesystem::path assetsFolder) : artwork_(std::move(assetsFolder)) {
    rt::Shape::setCoverageTest([this](const rt::Shape& shape, rt::Point local) {
        return artwork_.covers(shape.source(), shape.box(), local);
    });
    rt::Shape::setArtworkCheck([this](const rt::Shape& shape) { return artwork_.usable(shape.source()); });
    rt::setPictureDecoder(pictureFileDecoder());
}

Renderer::~Renderer() {
    rt::Shape::setCoverageTest({});
    rt::Shape::setArtworkCheck({});
}

void Renderer::draw(cairo_t* cr, const rt::Stage& stage) { drawFrame(cr, stage, nullptr); }

void Renderer::drawOnGround(cairo_t* cr, const rt::Stage& stage, const Colour& ground) {
    drawFrame(cr, stage, &ground);
}

bool Renderer::stageCoveredOpaquely(cairo_t* cr, const rt::Stage& stage) {
    const rt::Rect stageRect{0, 0, stage.width(), stage.height()};
    if (!backdrop_.empty()) return artwork_.coversOpaquely(cr, backdrop_, stageRect);
    const rt::Clip& root = *stage.root();
    if (!drawnAsPlaced(root)) return false;
    for (const auto& child : root.children()) {
        if (!child->visible() || child->alpha() <= 0) continue;  // draws nothing
        if (child->type() != rt::NodeType::Shape || !drawnAsPlaced(*child)) return false;
        const auto& shape = static_cast<const rt::Shape&>(*child);
        return shape.box() == stageRect && artwork_.coversOpaquely(cr, shape.source(), shape.box());
    }
    return false;
}

void Renderer::drawFrame(cairo_t* cr, const rt::Stage& stage, const Colour* ground) {
    const rt::Clip* root = stage.root();
    if (!root) return;
    artwork_.beginFrame();
    cairo_get_matrix(cr, &stageToDevice_);
    prepareArtwork(stage);
    pictures_.beginFrame();
    cairo_save(cr);
    const rt::Rect stageRect{0, 0, stage.width(), stage.height()};
    if (ground && !stageCoveredOpaquely(cr, stage)) {
        cairo_rectangle(cr, stageRect.x, stageRect.y, stageRect.w, stageRect.h);
        cairo_set_source_rgb(cr, ground->r, ground->g, ground->b);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, stageRect.x, stageRect.y, stageRect.w, stageRect.h);
    cairo_clip(cr);
    if (!backdrop_.empty()) artwork_.draw(cr, backdrop_, stageRect, 1);
    Settled top;
    cairo_get_matrix(cr, &top.matrix);
    top.clip = deviceRect(top.matrix, stageRect);
    drawObject(cr, *root, top);
    if (const rt::Clip* overlay = stage.overlay()) drawObject(cr, *overlay, top);
    if (const rt::Button* focused = stage.focused()) focusRing_.draw(cr, *focused, artwork_);
    cairo_restore(cr);
}

void Renderer::prepareArtwork(const rt::Stage& stage) { artwork_.prepare(wantedArtwork(stage, fromCairo(stageToDevice_))); }

std::vector<ArtworkCache::Wanted> Renderer::wantedArtwork(const rt::Stage& stage, const rt::Matrix& toDevice) const {
    std::vector<ArtworkCache::Wanted> wanted;
    if (!backdrop_.empty())
        wanted.push_back({backdrop_, rasterSide(std::hypot(toDevice.a * stage.width(), toDevice.b * stage.width())),
                          rasterSide(std::hypot(toDevice.c * stage.height(), toDevice.d * stage.height()))});
    wantedBelow(*stage.root(), toDevice, wanted);
    return wanted;
}

void Renderer::drawObject(cairo_t* cr, const rt::DisplayObject& object, const Settled& parent) {
    if (!object.visible() || object.alpha() <= 0) return;
    const rt::Matrix local = object.localMatrix();
    // A flattened object draws nothing, and cairo refuses a matrix it cannot invert.
    if (!local.invertible()) return;

    cairo_save(cr);
    const auto& transition = object.transition();
    // Comes before the object's own transform, so the effect acts in the parent's space. It moves
    // only the context; the settled matrix below is built without it.
    if (transition) moveForEffect(cr, object, *transition);
    const cairo_matrix_t matrix = toCairo(local);
    cairo_transform(cr, &matrix);
    Settled settled;
    // Cairo applies the first operand first: a point goes through the object's matrix, then
    // through its parent's.
    cairo_matrix_multiply(&settled.matrix, &matrix, &parent.matrix);
    settled.clip = parent.clip;
    if (const auto& box = object.clipBox()) {
        cairo_rectangle(cr, box->x, box->y, box->w, box->h);
        cairo_clip(cr);
        // Intersecting with the inherited area means a nested clip box can only narrow what its
        // ancestors allow.
        settled.clip = settled.clip.intersected(deviceRect(settled.matrix, *box));
    }
    // The effect calls back with the alpha to draw at, which is why drawBody tests its argument
    // again rather than relying on the object's own alpha.
    if (transition)
        drawWithEffect(cr, object, *transition, object.alpha(),
                       [&](double alpha) { drawBody(cr, object, alpha, settled); });
    else
        drawBody(cr, object, object.alpha(), settled);
    cairo_restore(cr);
}

void Renderer::clipToDrawnArea(cairo_t* cr, const rt::DisplayObject& object) const {
    cairo_matrix_t local;
    cairo_get_matrix(cr, &local);
    // Where the object draws now, effects above it included, in device pixels.
    const rt::Rect bounds = deviceRect(local, object.localBounds());
    // Room on each side for anti-aliased edges and for the marks of text that reach a
    // little beyond its box: four stage units.
    const double margin = 4 * std::hypot(stageToDevice_.xx, stageToDevice_.yx);
    // The bounds are already in device pixels, so the rectangle must be added without a transform.
    // The old matrix is put back for the drawing that follows, while the clip lasts until
    // drawObject restores.
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, bounds.x - margin, bounds.y - margin, bounds.w + 2 * margin, bounds.h + 2 * margin);
    cairo_clip(cr);
    cairo_set_matrix(cr, &local);
}

void Renderer::drawBody(cairo_t* cr, const rt::DisplayObject& object, double alpha, const Settled& settled) {
    if (alpha <= 0) return;
    if (alpha >= 1) {
        drawOwnContent(cr, object, 1, settled);
        drawChildren(cr, object, settled);
    } else if (object.children().empty()) {
        drawOwnContent(cr, object, alpha, settled);
    } else {
        // Parts that overlap must fade as one picture, not show through each other. The
        // group is only as large as what the object draws, not the whole target.
        clipToDrawnArea(cr, object);
        // Drawn singly at alpha 0.5, two opaque parts would cover 0.75 where they overlap; drawn
        // at full strength into the group and painted once, they cover 0.5 throughout.
        cairo_push_group(cr);
        drawOwnContent(cr, object, 1, settled);
        drawChildren(cr, object, settled);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
}

void Renderer::drawOwnContent(cairo_t* cr, const rt::DisplayObject& object, double alpha, const Settled& settled) {
    switch (object.type()) {
        case rt::NodeType::Shape: {
            const auto& shape = static_cast<const rt::Shape&>(object);
            artwork_.draw(cr, shape.source(), shape.box(), alpha);
            break;
        }
        case rt::NodeType::Text: static_cast<const rt::TextNode&>(object).paint(cr, alpha); break;
        case rt::NodeType::Picture: {
            const auto& picture = static_cast<const rt::Picture&>(object);
            if (picture.shadowed()) drawSheetShadow(cr, picture.box(), alpha);
            pictures_.draw(cr, picture, settled.matrix, settled.clip, alpha);
            break;
        }
        case rt::NodeType::Clip:
        case rt::NodeType::Button:
        case rt::NodeType::Loader:
        case rt::NodeType::List: break;
    }
}

// Layers of a faint warm shade, each a stage unit wider and lower than the one before, as
// the plates of the artwork cast theirs; the same few units at every zoom.
void Renderer::drawSheetShadow(cairo_t* cr, const rt::Rect& box, double alpha) const {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Converts stage units to the current user space: with the stage at 2 pixels a unit and this
    // object at 3, one stage unit is 2/3 of a user unit.
    const double userPerStage = std::hypot(stageToDevice_.xx, stageToDevice_.yx) / std::hypot(m.xx, m.yx);
    cairo_set_source_rgba(cr, 0x4a / 255.0, 0x3a / 255.0, 0x20 / 255.0, 0.07 * alpha);
    // The faint layers add up where they overlap, so the shade is deepest near the sheet. In stage
    // units, the first reaches 2.5 below the box and the fourth 7, but only 1 above it.
    for (int k = 1; k <= 4; ++k) {
        const double grow = k * userPerStage, drop = (1 + 0.5 * k) * userPerStage;
        cairo_rectangle(cr, box.x - grow, box.y - grow + drop, box.w + 2 * grow, box.h + 2 * grow);
        cairo_fill(cr);
    }
    cairo_set_source_rgba(cr, 0x9c / 255.0, 0x8a / 255.0, 0x62 / 255.0, 0.7 * alpha);
    cairo_set_line_width(cr, userPerStage);
    // Set half a line's width outward, so the edge's inner side just meets the box and the picture
    // painted next does not cover it.
    cairo_rectangle(cr, box.x - userPerStage / 2, box.y - userPerStage / 2, box.w + userPerStage, box.h + userPerStage);
    cairo_stroke(cr);
}

void Renderer::drawChildren(cairo_t* cr, const rt::DisplayObject& object, const Settled& settled) {
    for (const auto& child : object.children()) drawObject(cr, *child, settled);
}

}  // namespace render
