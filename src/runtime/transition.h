// Screen-transition effects: a short effect on a display object, which the drawing layer
// shows from the description kept here. An effect changes only how its target is drawn,
// never the target's own position, scale, rotation or opacity, so the target ends the
// effect exactly as it started it, whatever code did to it meanwhile.
#pragma once

#include <cstdint>

namespace rt {

enum class Effect { Blinds, Fade, Fly, Iris, Photo, PixelDissolve, Rotate, Squeeze, Wipe, Zoom };
const char* effectName(Effect effect);

// In brings the target from hidden to fully shown; out takes it the other way.
enum class Direction { In, Out };

struct Transition {
    Effect effect = Effect::Fade;
    Direction direction = Direction::In;
    double duration = 0;  // seconds
    double elapsed = 0;   // seconds of display frames since the start
    std::uint32_t seed = 0;  // the order of the pixel dissolve's blocks

    // How much of the target shows at this moment: 0 hidden, 1 fully shown.
    double shown() const;
    bool finished() const { return elapsed + 1e-9 >= duration; }
};

// Moves every running effect on by `seconds`; an effect that reaches its end is removed.
void advanceTransitions(double seconds);
bool transitionsRunning();

}  // namespace rt
