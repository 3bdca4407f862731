/*
 * Answers whether a shape is hit or usable by asking two program-wide functions, each of which
 * counts as a yes while none is installed.
 */
#include "runtime/shape.h"

namespace rt {

namespace {
Shape::CoverageTest& coverageTest() {
    static Shape::CoverageTest test;
    return test;
}
Shape::ArtworkCheck& artworkCheck() {
    static Shape::ArtworkCheck check;
    return check;
}
}  // namespace

void Shape::setCoverageTest(CoverageTest test) { coverageTest() = std::move(test); }

void Shape::setArtworkCheck(ArtworkCheck check) { artworkCheck() = std::move(check); }

bool Shape::artworkUsable() const { return !artworkCheck() || artworkCheck()(*this); }

bool Shape::hitsContent(Point local) const {
    // Tested first, so the coverage test is asked only about points inside the box.
    if (!box_.contains(local)) return false;
    return !coverageTest() || coverageTest()(*this, local);
}

Shape::Shape(std::string source, Rect box)
    : DisplayObject(NodeType::Shape, "Shape"), source_(std::move(source)), box_(box) {}

}  // namespace rt
