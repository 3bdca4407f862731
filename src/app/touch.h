// Touch, as a person uses a touch screen: the first finger is the pointer, so a tap is a
// click and a drag on the page moves it; a second finger while the first presses a page
// holder makes a pinch, which runs one zoom step once the fingers have clearly spread or
// closed. After a pinch, nothing more happens until every finger has left the screen.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "runtime/stage.h"

namespace app {

class Touch {
public:
    explicit Touch(rt::Stage& stage) : stage_(stage) {}

    void down(long finger, rt::Point at);
    void move(long finger, rt::Point at);
    void up(long finger, rt::Point at);

    // The distance between the fingers must grow or shrink by this factor for a step.
    static constexpr double kPinchFactor = 1.3;

private:
    void beginPinch(rt::Clip& screen, long first, long second);
    void followPinch();

    rt::Stage& stage_;
    std::map<long, rt::Point> fingers_;
    std::optional<long> pointerFinger_;
    // A pinch lasts until every finger is up; its two fingers and the screen it zooms.
    bool pinching_ = false;
    long pinchFingers_[2] = {0, 0};
    std::weak_ptr<rt::DisplayObject> pinchScreen_;
    bool stepped_ = false;
    double pinchStart_ = 0;
};

}  // namespace app
