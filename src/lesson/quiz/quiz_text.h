// The fonts, colours and block declarations that the quiz's clips share, and a way to
// measure a block before it is declared, so that the layout can put its first line where a
// page needs it (beside a letter, in a blank, at a sentence's end).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/block_record.h"
#include "text/text_block.h"

namespace lesson::quiz {

inline const text::FontName kTraditionalBold{"Traditional Arabic", text::Weight::Bold};
inline const text::FontName kSimplifiedBold{"Simplified Arabic", text::Weight::Bold};
inline const text::FontName kArialBold{"Arial", text::Weight::Bold};
inline const text::FontName kHashimy{"ALW Cool Hashimy.", text::Weight::Regular};
inline const text::FontName kDamour{"AXtDamour", text::Weight::Regular};

inline constexpr double kLineHeight = 137.272727;

inline constexpr std::uint32_t kQuestionBlue = 0x000099;
inline constexpr std::uint32_t kHeadingGreen = 0x006600;
inline constexpr std::uint32_t kOptionGreen = 0x005100;
inline constexpr std::uint32_t kAnswerRed = 0x990000;

text::TextStyle styleOf(const text::FontName& font, double size, std::uint32_t colour);
text::Paragraph rightAligned(const text::TextStyle& style, std::string_view utf8);

// A block of one clip that shows on every frame of its owner from frame 1.
text::BlockRecord clipBlock(rt::Clip& owner, std::string name, text::BlockKind kind, text::BoxSize box,
                            std::vector<text::Paragraph> content);

// The first line of a block as it will be laid out, in the block's own coordinates.
struct LineExtent {
    double left = 0;
    double right = 0;
    double baseline = 0;
};
LineExtent firstLineOf(const text::BlockRecord& record);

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
