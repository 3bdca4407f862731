#include "render/shot.h"

#include <cmath>

#include "render/cairo_handles.h"
#include "render/colours.h"
#include "render/image_memory.h"
#include "render/png_writer.h"
#include "runtime/trace.h"

namespace render {

bool writeShot(Renderer& renderer, const rt::Stage& stage, const std::filesystem::path& file) {
    const int width = int(std::ceil(stage.width())), height = int(std::ceil(stage.height()));
    SurfaceHandle surface(newImageSurface(CAIRO_FORMAT_RGB24, width, height));
    ContextHandle cr(cairo_create(surface.get()));
    // A picture shows at its exact raster once that is made: the shot waits for it, so that
    // it shows what the screen settles on and the same script always gives the same picture.
    for (int pass = 0; pass < 3; ++pass) {
        cairo_set_source_rgb(cr.get(), kStageGround.r, kStageGround.g, kStageGround.b);
        cairo_paint(cr.get());
        renderer.draw(cr.get(), stage);
        if (!renderer.rastersPending()) break;
        renderer.settleRasters();
    }
    std::string error;
    if (writePng(surface.get(), file, error)) return true;
    rt::trace("Shot " + file.string() + " is not written: " + error);
    return false;
}

}  // namespace render
