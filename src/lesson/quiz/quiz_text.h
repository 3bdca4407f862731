// The colours that the quiz's texts share, and ways to find places in a laid-out block, so
// that the layout can put a mark or a blank where the text has put its characters (in a
// heading's brackets, in a stem's run of spaces, at a sentence's end).
#pragma once

#include <cstdint>
#include <string>

#include "text/text_block.h"

namespace lesson::quiz {

inline constexpr std::uint32_t kQuestionBlue = 0x000099;
inline constexpr std::uint32_t kHeadingGreen = 0x006600;
inline constexpr std::uint32_t kOptionGreen = 0x005100;

// The horizontal extent, in the block's coordinates, of the characters [first, first+count)
// of the line that holds them, and that line's baseline. Empty when no line holds them.
struct Span {
    double left = 0;
    double right = 0;
    double baseline = 0;
    bool found = false;
};
Span spanOf(const text::TextBlock& block, int first, int count);

// The left edge of the left-most character of `line` that is not white space: in a
// right-to-left sentence, where the sentence ends. `chars` are the code points of the whole
// text that the line belongs to.
double sentenceEndOn(const text::LineBox& line, const std::u32string& chars);

// A transform that puts a block's origin at (x, y) with the given opacity.
rt::Transform at(double x, double y, double alpha = 1);

}  // namespace lesson::quiz
