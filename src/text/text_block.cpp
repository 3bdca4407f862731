#include "text/text_block.h"

#include "text/font_registry.h"

namespace text {

TextBlock::TextBlock(const BlockRecord& record)
    : rt::TextNode("TextBlock"),
      kind_(record.kind),
      layout_(record.box, record.layout, record.container, record.content) {
    setName(record.name);
    if (const auto* frames = std::get_if<rt::FrameRange>(&record.placement); frames && record.frameVarying)
        declaredFrames_ = *frames;
    if (!record.content.empty()) {
        firstParagraphStyle_ = record.content.front().style;
        if (!record.content.front().runs.empty()) firstRunStyle_ = record.content.front().runs.front().style;
    }
}

// A font registered since may draw characters that fell back to another font before.
std::uint64_t TextBlock::drawingRevision() const { return fontRegistrations(); }

void TextBlock::setText(std::string utf8) {
    // The declared paragraphs are replaced as a whole, so the format has to come from the saved
    // styles.
    Paragraph paragraph{firstParagraphStyle_, {{std::move(utf8), firstRunStyle_}}};
    layout_.setParagraphs({std::move(paragraph)});
    rt::markDisplayChanged();
}

}  // namespace text
