// What the coming frames are likely to draw, prepared between frames: the next frame's new
// artwork, a paged screen's next and previous pages, and the faces a button shows under the
// pointer.
#include <array>

#include "render/cairo_handles.h"
#include "render/cairo_matrix.h"
#include "render/letterbox.h"
#include "render/renderer.h"
#include "runtime/button.h"
#include "runtime/clip.h"
#include "runtime/shape.h"
#include "runtime/text_node.h"

namespace render {

namespace {

// A context on a scratch surface with the matrix of a frame of the stage fitted into `width` x
// `height` pixels, made by the same cairo calls as a frame's, so that a raster is made for
// exactly the matrix it will be drawn at.
ContextHandle fittedScratch(const rt::Stage& stage, int width, int height) {
    const SurfaceHandle scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    ContextHandle cr(cairo_create(scratch.get()));
    const Letterbox fit = fitStage(stage.width(), stage.height(), width, height);
    cairo_translate(cr.get(), fit.x, fit.y);
    cairo_scale(cr.get(), fit.scale, fit.scale);
    return cr;
}

}  // namespace

bool Renderer::prepareFrame(const rt::Stage& stage, int width, int height,
                            std::chrono::steady_clock::time_point deadline) {
    if (!stage.root() || width <= 0 || height <= 0) return true;
    const ContextHandle cr = fittedScratch(stage, width, height);
    cairo_matrix_t toDevice;
    cairo_get_matrix(cr.get(), &toDevice);
    if (!artwork_.prepareUntil(wantedArtwork(stage, fromCairo(toDevice)), deadline)) return false;
    if (!prepareTextsBelow(cr.get(), *stage.root(), deadline)) return false;
    const rt::Clip* overlay = stage.overlay();
    return !overlay || prepareTextsBelow(cr.get(), *overlay, deadline);
}

bool Renderer::prepareTextsBelow(cairo_t* cr, const rt::DisplayObject& object,
                                 std::chrono::steady_clock::time_point deadline) {
    const rt::Matrix local = object.localMatrix();
    if (!object.visible() || object.alpha() <= 0 || object.transition() || !local.invertible()) return true;
    cairo_save(cr);
    const cairo_matrix_t matrix = toCairo(local);
    cairo_transform(cr, &matrix);
    bool inTime = true;
    if (object.type() == rt::NodeType::Text)
        while (inTime && static_cast<const rt::TextNode&>(object).prepare(cr))
            inTime = std::chrono::steady_clock::now() < deadline;
    for (const auto& child : object.children())
        if (inTime) inTime = prepareTextsBelow(cr, *child, deadline);
    cairo_restore(cr);
    return inTime;
}

bool Renderer::prepareAhead(const rt::Stage& stage, int width, int height,
                            std::chrono::steady_clock::time_point deadline) {
    rt::Clip* root = stage.root();
    if (!root || width <= 0 || height <= 0) return false;
    const ContextHandle cr = fittedScratch(stage, width, height);
    if (!prepareBelow(cr.get(), *root, false, deadline)) return true;
    if (rt::Clip* overlay = stage.overlay())
        if (!prepareBelow(cr.get(), *overlay, false, deadline)) return true;
    return false;
}

bool Renderer::prepareBelow(cairo_t* cr, rt::DisplayObject& object, bool ahead,
                            std::chrono::steady_clock::time_point deadline) {
    const rt::Matrix local = object.localMatrix();
    // What an effect draws changes size every frame; a flattened object draws nothing.
    if (!object.visible() || object.transition() || !local.invertible()) return true;
    cairo_save(cr);
    const cairo_matrix_t matrix = toCairo(local);
    cairo_transform(cr, &matrix);
    bool inTime = true;
    const auto prepared = [&](bool worked) {
        if (worked && std::chrono::steady_clock::now() >= deadline) inTime = false;
    };
    if (ahead && object.type() == rt::NodeType::Shape) {
        const auto& shape = static_cast<const rt::Shape&>(object);
        const auto [w, h] = ArtworkCache::rasterSize(cr, shape.box());
        if (!shape.box().empty()) prepared(artwork_.paintAhead({shape.source(), w, h}, deadline));
    } else if (ahead && object.type() == rt::NodeType::Text) {
        while (inTime && static_cast<const rt::TextNode&>(object).prepare(cr)) prepared(true);
    } else if (object.type() == rt::NodeType::Clip) {
        for (const auto& made : static_cast<rt::Clip&>(object).makeAhead(deadline))
            if (inTime) inTime = prepareBelow(cr, *made, true, deadline);
        // Instances left to make wait for the next call, as what is left to paint does.
        if (std::chrono::steady_clock::now() >= deadline) inTime = false;
    } else if (object.type() == rt::NodeType::Button) {
        auto& button = static_cast<rt::Button&>(object);
        for (const auto state : std::array{rt::FaceState::Up, rt::FaceState::Over, rt::FaceState::Down}) {
            if (int(state) == int(button.state())) continue;
            for (const auto& part : button.faceParts(state))
                if (inTime) inTime = prepareBelow(cr, *part, true, deadline);
        }
    }
    for (const auto& child : object.children())
        if (inTime) inTime = prepareBelow(cr, *child, ahead, deadline);
    cairo_restore(cr);
    return inTime;
}

}  // namespace render
