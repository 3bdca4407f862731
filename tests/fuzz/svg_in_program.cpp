// The fuzz target decodes SVG documents with librsvg linked in, not through the module.
#include "render/svg_document.h"

namespace render {

std::unique_ptr<Artwork> decodeSvgDocument(const std::filesystem::path* base, const std::string& bytes,
                                           std::string& error) {
    return decodeSvgWithLibrsvg(base, bytes, error);
}

}  // namespace render
