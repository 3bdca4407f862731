// Rasters of artwork made when the program is built, so that a frame which shows artwork at
// the size it was drawn for (the stage at its own size) copies pixels instead of decoding
// and painting vectors. Each is the artwork exactly as the program paints it at that size,
// kept beside the digest of the file it was painted from: a raster is used only for those
// very bytes, and whatever else stands there is painted from its vectors as before.
//
// The file: the 8 bytes "ARTRAST2", the width and the height (32 bits each), the digest of
// the artwork's file (64 bits), the number of bands of rows and each band's length in bytes
// (32 bits each), all little-endian, then the bands: each a zlib stream of its rows of
// premultiplied 32-bit ARGB pixels, each a little-endian word. All bands but the last have
// the same number of rows; a large raster has several, so that threads can inflate it side
// by side.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace render {

// The digest that ties a raster to the bytes of its artwork's file (64-bit FNV-1a).
std::uint64_t artworkDigest(const std::string& bytes);

// The sizes that rasters are prebuilt at, each in a folder of its own below the assets: the
// artwork's own size (the stage at its own size, and a screen 768 pixels high at full
// screen), and its size at full screen on a screen 1080 pixels high, where the stage's 768
// rows fill 1080: the commonest screen of laptops and monitors, where the first frame would
// otherwise paint the paper's gradient, the title's ground and the map from their vectors.
struct PrebuiltScale {
    double scale;        // pixels to a unit of the artwork
    const char* folder;  // below the assets folder
};
inline constexpr PrebuiltScale kPrebuiltScales[] = {{1, "rasters"}, {1080.0 / 768, "rasters_1080"}};

// Where the prebuilt raster of `source` (a path below the assets folder) at `at` is kept.
std::filesystem::path prebuiltRasterFile(const std::filesystem::path& assetsFolder, const std::string& source,
                                         const PrebuiltScale& at = kPrebuiltScales[0]);

struct PrebuiltRaster {
    int width = 0;
    int height = 0;
    std::uint64_t digest = 0;
    int bandRows = 0;                  // rows in each band but the last
    std::vector<std::string> bands;    // each band's rows, deflated
};

// The raster in `file`, its pixels still compressed; nothing where there is none or its
// header does not read.
std::optional<PrebuiltRaster> readPrebuiltRaster(const std::filesystem::path& file);

// Inflates the pixels into `target`, an ARGB32 image surface of the raster's size. False
// when they do not inflate to exactly that many pixels.
bool inflatePrebuiltRaster(const PrebuiltRaster& raster, cairo_surface_t* target);
// The same for the rows of one band alone; bands of one raster may inflate on threads side
// by side into the same surface, which the caller then marks dirty.
bool inflatePrebuiltBand(const PrebuiltRaster& raster, std::size_t band, cairo_surface_t* target);

// Writes `image`, an ARGB32 image surface, as the raster of a file with `digest`.
bool writePrebuiltRaster(cairo_surface_t* image, std::uint64_t digest, const std::filesystem::path& file,
                         std::string& error);

}  // namespace render
