#include "runtime/shape.h"

namespace rt {

namespace {
Shape::CoverageTest& coverageTest() {
    static Shape::CoverageTest test;
    return test;
}
}  // namespace

void Shape::setCoverageTest(CoverageTest test) { coverageTest() = std::move(test); }

bool Shape::hitsContent(Point local) const {
    if (!box_.contains(local)) return false;
    return !coverageTest() || coverageTest()(*this, local);
}

Shape::Shape(std::string source, Rect box)
    : DisplayObject(NodeType::Shape, "Shape"), source_(std::move(source)), box_(box) {}

}  // namespace rt
