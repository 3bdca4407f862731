// The fixed colours the presenters put around and under the stage, and over it.
#pragma once

namespace render {

struct Colour {
    double r, g, b;
};

// Under the root clip: whatever the movie leaves uncovered shows this.
inline constexpr Colour kStageGround{1.0, 1.0, 1.0};
// The bars beside a stage whose aspect differs from the window's.
inline constexpr Colour kLetterboxBars{0x20 / 255.0, 0x20 / 255.0, 0x20 / 255.0};
// The keyboard's focus ring: the lessons' blue of a button under the pointer, on a pale
// halo that keeps it clear on dark artwork as on paper.
inline constexpr Colour kFocusRing{0x00 / 255.0, 0x00 / 255.0, 0xcc / 255.0};
inline constexpr Colour kFocusHalo{0xff / 255.0, 0xfc / 255.0, 0xf3 / 255.0};

}  // namespace render
