/*
 * Turns a Caption into the record that the text registry takes, for a button state or a range of
 * clip frames. Both declaring functions share one helper for the common fields and add their own
 * placement and start flag. Measuring builds the same paragraphs but declares nothing.
 */
#include "lesson/shell/caption.h"

#include "text/text_layout.h"
#include "text/text_registry.h"

namespace lesson {

namespace {

std::vector<text::Paragraph> content(const Caption& caption) {
    text::TextStyle style;
    style.font = caption.font;
    style.size = caption.size;
    style.colour = {caption.colour};
    style.lineHeightPercent = kLineHeight;
    style.ligatures = caption.ligatures;
    text::ParagraphStyle paragraph;
    paragraph.align = caption.align;
    paragraph.firstLineIndent = caption.firstLineIndent;
    paragraph.spaceBefore = caption.spaceBefore;
    std::vector<text::Paragraph> paragraphs;
    const std::string_view all = caption.text;
    for (std::size_t start = 0;;) {
        const std::size_t end = all.find('\n', start);
        // Empty pieces are kept: two line feeds in a row give an empty paragraph between them, and
        // an empty text gives one empty paragraph. For the last piece end is npos, and substr cuts
        // the oversized count at the end of the text.
        paragraphs.push_back(text::ParagraphBuilder(paragraph).add(style, all.substr(start, end - start)).build());
        if (end == std::string_view::npos) return paragraphs;
        start = end + 1;
    }
}

text::BlockRecord record(rt::DisplayObject& owner, const Caption& caption) {
    text::BlockRecord r;
    r.owner = &owner;
    r.name = caption.name;
    r.kind = caption.kind;
    r.box = {caption.box.w, caption.box.h};
    r.layout = caption.layout;
    r.container.antiAlias = caption.antiAlias;
    r.content = content(caption);
    return r;
}

}  // namespace

double captionWidth(const Caption& caption) {
    // Measures in point layout whatever the caption's own layout field says. Only the first line's
    // width is returned, so later paragraphs do not count.
    const text::TextLayout layout({caption.box.w, caption.box.h}, text::LayoutType::Point, {}, content(caption));
    const auto& lines = layout.laidOut().lines;
    return lines.empty() ? 0 : lines.front().width;
}

void declareCaption(rt::Button& face, const Caption& caption, rt::FaceState state, int stackPosition) {
    text::BlockRecord r = record(face, caption);
    r.placement = text::StatePlacement{state, stackPosition};
    // The state placement decides when the caption shows, so the frame flags are constant here.
    r.frameVarying = false;
    r.presentAtStart = true;
    text::declareBlock(std::move(r), nullptr, {caption.box.x, caption.box.y});
}

std::optional<rt::PlacementSetup> declareCaption(rt::Clip& clip, const Caption& caption, rt::FrameRange range,
                                                 bool frameVarying) {
    text::BlockRecord r = record(clip, caption);
    r.placement = range;
    r.frameVarying = frameVarying;
    // A range starting at frame 1 is present at the start; one from 4 to 8 is not.
    r.presentAtStart = range.first == 1;
    return text::declareBlock(std::move(r), nullptr, {caption.box.x, caption.box.y});
}

}  // namespace lesson
