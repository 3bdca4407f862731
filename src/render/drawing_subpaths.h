// The subpaths of a drawing's long paths, each with the box of its points, control points
// included, so that a fill, a stroke or a clip adds to cairo only the subpaths that reach
// the part of the target that can still be drawn on. That leaves what is drawn there as it
// was: a subpath winds zero times around every point outside its box, the pixels that its
// edges colour all meet its box, and its stroke reaches no further than the line's half
// width (or its miters and square caps) beyond it; cairo begins a stroke's dashes anew at
// each subpath. A band of a page so costs only the dots of a map's dotted region that lie
// in it.
#pragma once

#include <cairo.h>

#include <algorithm>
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
    DeviceArea within(const DeviceArea& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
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

// A long path's fill or stroke cut into runs of whole device rows, each with the subpaths
// that reach it, so that a painting with a deadline can stop between them. Each painted
// through a clip to its rows, they colour every pixel as the whole path does: no two share
// a pixel, each has every subpath that can colour its pixels, and the clip's sides lie
// beyond everything the path can touch. (cairo cuts a path's edges at a clip's sides, where
// an edge that crosses one comes out a few levels apart in its pixels; at its top and
// bottom it does not.)
struct PathRuns {
    struct Run {
        int y0, y1;                  // the rows from y0 to y1, not included
        std::uint32_t first, count;  // its subpaths in `subpaths`
    };
    double x0 = 0, x1 = 0;  // the device columns that every run's clip spans
    std::vector<Run> runs;
    std::vector<std::uint32_t> subpaths;  // indices into the path's subpaths
};

// Cuts the fill or stroke of `subpaths` under `toDevice`, which touches nothing outside
// `touched` of the device, over the rows of `open` that it meets: in halves, and the halves
// again, until a run has no more than `mostVerbs` steps, is a single row, or would not be
// much cheaper cut (its steps lie mostly in subpaths that reach both halves). Each
// subpath's box is taken as reaching `reach` of the path's units further (a stroke's), and
// then `spread` pixels.
PathRuns cutIntoRuns(std::span<const DrawingSubpaths::Subpath> subpaths, const cairo_matrix_t& toDevice,
                     const DeviceArea& touched, const DeviceArea& open, std::uint32_t mostVerbs, double reach,
                     double spread);

// An operation whose pixels cost much each (a gradient's) over the rows of `open` that
// `touched` meets, cut into runs of whole rows of no more than `mostPixels` of the pixels of
// both each (or a single row), each with no subpaths listed: each run adds its path whole.
PathRuns cutIntoRows(const DeviceArea& touched, const DeviceArea& open, double mostPixels);

// The device area that `subpath`'s box covers under `toDevice`, grown by `pad` of the
// path's units on every side first.
DeviceArea subpathArea(const DrawingSubpaths::Subpath& subpath, const cairo_matrix_t& toDevice, double pad);

}  // namespace render
