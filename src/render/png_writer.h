// Writes an image surface as a PNG file, quickly: no row filter and zlib's fastest level,
// so that a driver script that takes many shots spends little time encoding.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace render {

// Writes `image`, an RGB24 image surface, to `file` as an 8-bit RGB PNG.
// Returns false and says why in `error` when the file cannot be written.
bool writePng(cairo_surface_t* image, const std::filesystem::path& file, std::string& error);

}  // namespace render
