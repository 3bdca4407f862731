// One-paragraph captions, the kind of text block that the shell's faces and clips carry:
// a single run in one format, in a box that the owner's layout puts at `box`'s corner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/button.h"
#include "runtime/clip.h"
#include "text/block_record.h"
#include "text/format.h"

namespace lesson {

inline const text::FontName kArialBold{"Arial", text::Weight::Bold};
inline const text::FontName kArialRegular{"Arial", text::Weight::Regular};
inline const text::FontName kSimplifiedBold{"Simplified Arabic", text::Weight::Bold};
inline const text::FontName kTraditionalBold{"Traditional Arabic", text::Weight::Bold};

// The line height of nearly every run of the lesson, as a percentage of the font size.
inline constexpr double kLineHeight = 137.272727;

struct Caption {
    std::string name;
    std::string text;  // every space kept; a line feed starts a new paragraph in the same format
    text::FontName font;
    double size = 20;
    std::uint32_t colour = 0x000000;
    text::Align align = text::Align::Centre;
    rt::Rect box;  // where the block stands in its owner, and its size
    text::BlockKind kind = text::BlockKind::Static;
    text::AntiAlias antiAlias = text::AntiAlias::Normal;
    double firstLineIndent = 0;
    double spaceBefore = 0;
    text::Ligatures ligatures = text::Ligatures::Standard;
    text::LayoutType layout = text::LayoutType::Point;
};

// The width of the caption's text as laid out, without the box's insets.
double captionWidth(const Caption& caption);

// Declares the caption on a button face, for one state at a stacking position (-1: the state
// is the caption alone). One name declared for several states is one caption shown in each.
void declareCaption(rt::Button& face, const Caption& caption, rt::FaceState state, int stackPosition);

// Declares the caption in a clip, shown on the frames of `range`. `frameVarying` is the
// owner's flag: set when any of its blocks shows on only some of its frames. The result is
// the block's placement, for motion keyframes.
std::optional<rt::PlacementSetup> declareCaption(rt::Clip& clip, const Caption& caption, rt::FrameRange range,
                                                 bool frameVarying);

}  // namespace lesson
