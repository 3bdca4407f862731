#include "runtime/shape.h"

namespace rt {

Shape::Shape(std::string source, Rect box)
    : DisplayObject(NodeType::Shape, "Shape"), source_(std::move(source)), box_(box) {}

}  // namespace rt
