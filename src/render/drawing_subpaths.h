// The subpaths of a drawing's long paths, each with the box of its points, control points
// included, so that a fill or a clip adds to cairo only the subpaths that reach the part of
// the target that can still be drawn on. That leaves what is drawn there as it was: a
// subpath winds zero times around every point outside its box, and the pixels that a
// subpath's edges colour all meet its box. A band of a page, or a thumbnail's few pixels of
// a map's thousands of dots, so costs only the dots that lie in it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <span>
#include <vector>

#include "render/drawing_format.h"

namespace render {

// An area of the device, x0 <= x1 and y0 <= y1.
struct DeviceArea {
    double x0, y0, x1, y1;
    bool meets(const DeviceArea& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    DeviceArea grown(double by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

class DrawingSubpaths {
public:
    // A run of a path's steps from one move to the next, and the box of its points in the
    // path's own units, rounded outwards.
    struct Subpath {
        std::uint32_t firstVerb, verbCount, firstPoint;
        float box[4];
    };

    // Reads the subpaths of every path of `model` long enough to be worth cutting. The
    // model must stay as it is while this lives.
    explicit DrawingSubpaths(const DrawingModel& model);

    // The subpaths of path `path`, in order; none for a short path, which is added whole.
    std::span<const Subpath> of(std::uint32_t path) const;

private:
    std::vector<std::uint32_t> first_;  // for each path and one past the last: its first subpath
    std::vector<Subpath> subpaths_;
};

// The device area that `subpath`'s box covers under `toDevice`, grown by `pad` of the
// path's units on every side first.
DeviceArea subpathArea(const DrawingSubpaths::Subpath& subpath, const cairo_matrix_t& toDevice, double pad);

}  // namespace render
