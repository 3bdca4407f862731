// Pictures drawn from rasters made off the main thread. A picture is painted into an image
// of the pixel size it is shown at, once for each size; where that image would be huge,
// only the part on screen is painted, with a margin. Until the image for the present size
// is ready, the nearest one already made stands in, stretched, so a zoom shows the page at
// once and sharpens it a moment later. Once a picture shows sharp, the pictures that follow
// it (a book's pages beside the one shown) are painted ahead at the same raster, when no
// other raster waits, so that a turn finds the new page painted.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>

#include "runtime/geometry.h"
#include "runtime/picture.h"

namespace render {

// Past this many bytes of rasters, those not drawn in the current frame are dropped, the
// longest unused first; pictures are painted ahead only within it.
inline constexpr std::size_t kPictureRasterBudget = 16u << 20;

class PictureRasters {
public:
    PictureRasters();
    ~PictureRasters();
    PictureRasters(const PictureRasters&) = delete;
    PictureRasters& operator=(const PictureRasters&) = delete;

    // Marks the start of a frame; rasters drawn in the current frame are never dropped.
    void beginFrame();

    // Draws `picture` into its box of `cr`'s user space, faded by `alpha`. `settled` maps the
    // picture's coordinates to device pixels as they stand when no effect moves them, and
    // `deviceClip` is the part of the device they may show in: the raster is made for that
    // size and that part.
    void draw(cairo_t* cr, const rt::Picture& picture, const cairo_matrix_t& settled, const rt::Rect& deviceClip,
              double alpha);

    // Whether rasters that a picture drawn waits for are being made (not those painted
    // ahead, nor thumbnails out of sight).
    bool pending() const;
    // The same for the rasters of `picture` alone, wherever it shows.
    bool pending(const rt::PictureData& picture) const;
    // The same for the rasters that this one picture on the display waits for (a page, and
    // not the thumbnail of the same page).
    bool pending(const rt::Picture& shown) const;
    // Waits for those rasters and takes them in.
    void settle();

    std::size_t rasterBytes() const;
    // How many rasters have been painted, over the cache's life.
    std::size_t rasterisations() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace render
