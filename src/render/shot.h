// Offscreen pictures of the stage, written as PNG files.
#pragma once

#include <filesystem>

#include "render/renderer.h"
#include "runtime/stage.h"

namespace render {

// Draws the stage at its own size over the stage ground and writes it to `file` as PNG,
// with every picture at the raster of the size it shows at.
// Returns false, and says why on the trace, when the file cannot be written.
bool writeShot(Renderer& renderer, const rt::Stage& stage, const std::filesystem::path& file);

}  // namespace render
