// Writes an image surface as a PNG file, quickly: no row filter, zlib's fastest level, and
// bands of rows compressed side by side, so that a driver script that takes many shots
// spends little time encoding. The lesson's frames are wide flat areas, which deflate
// matches well unfiltered: on the home frame a third of the instructions that the "up"
// filter takes, and a smaller file than either that or cairo's writer gives.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace render {

// Writes `image`, an RGB24 image surface, to `file` as an 8-bit RGB PNG.
// Returns false and says why in `error` when the file cannot be written.
bool writePng(cairo_surface_t* image, const std::filesystem::path& file, std::string& error);

}  // namespace render
