// What changed on screen between two frames. Each frame the display tree is read as a list
// of the things it paints, back to front: every shape, text and picture, and every group
// that is drawn as one picture (a faded clip with children, an object under a transition
// effect) as one entry. Each entry has a box in device pixels and a signature of everything
// that decides its pixels: the object, its matrix, opacity and clip, and its content.
//
// The damage is the boxes, old and new, of the entries that are not in the longest common
// run of unchanged entries of the two lists. Outside those boxes the same entries paint in
// the same order with the same pixels, so the frame there is what it was: an entry that
// moved, changed, appeared, went away or changed places with another is covered.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/stage.h"

namespace render {

class Renderer;

// A rectangle of whole device pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

class DamageTracker {
public:
    // Reads the stage as drawn with `stageToDevice` into `area` (device pixels) and returns
    // the rectangles that differ from the frame read last time, merged into a few. The first
    // call, and the first after `forget`, returns all of `area`.
    std::vector<PixelRect> update(const rt::Stage& stage, const rt::Matrix& stageToDevice, const PixelRect& area,
                                  const Renderer& renderer);
    void forget() { known_ = false; }

    struct Entry {
        const void* object;
        std::uint64_t signature;
        rt::Rect box;  // device pixels
    };

private:
    std::vector<Entry> entries_;
    bool known_ = false;
};

}  // namespace render
