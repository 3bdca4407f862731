// The fixed colours the presenters put around and under the stage.
#pragma once

namespace render {

struct Colour {
    double r, g, b;
};

// Under the root clip: whatever the movie leaves uncovered shows this.
inline constexpr Colour kStageGround{1.0, 1.0, 1.0};
// The bars beside a stage whose aspect differs from the window's.
inline constexpr Colour kLetterboxBars{0x20 / 255.0, 0x20 / 255.0, 0x20 / 255.0};

}  // namespace render
