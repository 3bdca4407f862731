// Short texts for pieces of the program that do not depend on the text engine, such as a
// module's start-up notices. The runtime draws no text itself: whoever brings the text
// engine into the process on purpose installs it as the maker (text/text_maker_install.h),
// and until then there is none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/display_object.h"

namespace rt {

// One centred line of a text, in the text's family, with its height as a percentage of
// its size and the space above it.
struct TextLine {
    std::string utf8;
    double size = 12;
    std::uint32_t rgb = 0x000000;
    double lineHeightPercent = 150;
    double spaceBefore = 0;
};

// Lines centred one under the other in `box`, whose top-left corner becomes the origin
// of the text's display object.
struct TextRequest {
    std::string family;
    bool bold = false;
    std::vector<TextLine> lines;
    Rect box;
};

using TextMaker = std::function<DisplayObject::Ptr(const TextRequest&)>;

void setTextMaker(TextMaker maker);
// The text as a display object placed at the box's corner, or null while no text engine
// is loaded.
DisplayObject::Ptr makeText(const TextRequest& request);

}  // namespace rt
