// The fonts that the lesson's texts name, and the format of their runs, shared by the screens
// of the shell, the content and the quiz: nearly every run of the lesson is set at one line
// height, in a font, a size and a colour of its screen.
#pragma once

#include <cstdint>

#include "text/format.h"

namespace lesson {

inline const text::FontName kArialBold{"Arial", text::Weight::Bold};
inline const text::FontName kArialRegular{"Arial", text::Weight::Regular};
inline const text::FontName kSimplifiedBold{"Simplified Arabic", text::Weight::Bold};
inline const text::FontName kTraditionalBold{"Traditional Arabic", text::Weight::Bold};
inline const text::FontName kHashimy{"ALW Cool Hashimy.", text::Weight::Regular};
inline const text::FontName kDamour{"AXtDamour", text::Weight::Regular};

// The line height of nearly every run of the lesson, as a percentage of the font size.
inline constexpr double kLineHeight = 137.272727;

// A run in `font` at `size` pixels in the colour 0xRRGGBB, at the lesson's line height.
inline text::TextStyle textStyle(const text::FontName& font, double size, std::uint32_t colour) {
    text::TextStyle style;
    style.font = font;
    style.size = size;
    style.colour = {colour};
    style.lineHeightPercent = kLineHeight;
    return style;
}

// The height of the box of a one-line point text at `size`: one line and the insets.
inline double oneLineHeight(double size) { return size * kLineHeight / 100 + 4; }

}  // namespace lesson
