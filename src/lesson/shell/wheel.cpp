#include "lesson/shell/wheel.h"

#include "runtime/shape.h"

namespace lesson {

Wheel::Wheel(double degrees) : rt::Clip("Wheel", kFrames) {
    addFrameAction(kFrames, [this] { stopOnLastFrame(); });
    place({1, kFrames}, [] { return std::make_shared<rt::Shape>("art/wheel.drawing", rt::Rect{-20, -20, 40, 40}); })
        .key(1, {})
        .key(kFrames, {0, 0, 1, 1, degrees, 1});
}

void Wheel::stopOnLastFrame() { stop(); }

}  // namespace lesson
