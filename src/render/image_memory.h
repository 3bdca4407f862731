// Image surfaces for large pictures: frames, rasters of artwork and pages. A fresh surface
// costs little to make but much to first write, one page fault for every 4 KB of its
// pixels; where the system offers it, a large surface lives in memory that the system maps
// in 2 MB pages, which a start-up full of new rasters feels.
#pragma once

#include <cairo.h>

namespace render {

// A new image surface of `format`, its pixels all zero, as cairo_image_surface_create
// makes one (and in its error state where cairo's would be).
cairo_surface_t* newImageSurface(cairo_format_t format, int width, int height);

}  // namespace render
