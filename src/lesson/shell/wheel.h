// A wheel of the intro animations: a toothed wheel that turns calmly through a part of a
// turn, slowing to a stop, and then stands still. It has no code but its stop.
//
// The wheel's centre is its origin, so that it turns about its centre; it is 40 x 40.
#pragma once

#include "runtime/clip.h"

namespace lesson {

class Wheel : public rt::Clip {
public:
    // `degrees` is the whole turn, clockwise on screen when positive.
    explicit Wheel(double degrees);

    void stopOnLastFrame();

    static constexpr int kFrames = 36;
};

}  // namespace lesson
