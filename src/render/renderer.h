// Draws a stage's display tree with cairo, back to front.
#pragma once

#include <cairo.h>

#include <filesystem>

#include "render/artwork_cache.h"
#include "runtime/display_object.h"
#include "runtime/stage.h"

namespace render {

class Renderer {
public:
    // `assetsFolder` is the folder that shapes' sources are relative to.
    // While it exists, the pointer reaches shapes only where their artwork is painted.
    explicit Renderer(std::filesystem::path assetsFolder);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the stage's root tree into `cr`, whose user space the caller has set to stage
    // units. Nothing is drawn outside the stage's rectangle.
    void draw(cairo_t* cr, const rt::Stage& stage);

    const ArtworkCache& artwork() const { return artwork_; }

private:
    void drawObject(cairo_t* cr, const rt::DisplayObject& object);
    void drawOwnContent(cairo_t* cr, const rt::DisplayObject& object, double alpha);
    void drawChildren(cairo_t* cr, const rt::DisplayObject& object);
    // Narrows the clip of `cr` to the box of what `object` and its descendants draw.
    void clipToStageBounds(cairo_t* cr, const rt::DisplayObject& object) const;

    ArtworkCache artwork_;
    cairo_matrix_t stageToDevice_{};  // the caller's matrix when the frame began
};

}  // namespace render
