// A piece of artwork: a drawing or PNG file of the program's assets drawn into a box.
#pragma once

#include <functional>

#include "runtime/display_object.h"

namespace rt {

class Shape : public DisplayObject {
public:
    // `source` is a path below the assets folder, such as "art/menu_plate_up.drawing".
    Shape(std::string source, Rect box);

    const std::string& source() const { return source_; }
    const Rect& box() const { return box_; }
    Rect contentBounds() const override { return box_; }

    // Whether a shape's artwork is painted at a point of its own coordinates. The drawing
    // layer, which knows the artwork, installs it; until then a shape covers its whole box.
    using CoverageTest = std::function<bool(const Shape&, Point local)>;
    static void setCoverageTest(CoverageTest test);

    // Whether a shape's artwork can be drawn at all: false when its file is missing or
    // damaged. The drawing layer installs the check; until then every shape's artwork can.
    using ArtworkCheck = std::function<bool(const Shape&)>;
    static void setArtworkCheck(ArtworkCheck check);
    bool artworkUsable() const;

protected:
    bool hitsContent(Point local) const override;

private:
    std::string source_;
    Rect box_;
};

}  // namespace rt
