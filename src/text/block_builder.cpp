/*
 * Gathers a text block's description through chained setters, then lays it out for measuring or
 * passes a copy to declareBlock. The record carries the box's size, while the position stays in
 * box_ until the block is declared. Declaring leaves the builder unchanged, so it can be used
 * again.
 */
#include "text/block_builder.h"

#include "text/text_registry.h"

namespace text {

BlockBuilder::BlockBuilder(std::string name, rt::Rect box) : box_(box) {
    record_.name = std::move(name);
    record_.box = {box.w, box.h};
}

BlockBuilder& BlockBuilder::kind(BlockKind kind) {
    record_.kind = kind;
    return *this;
}

BlockBuilder& BlockBuilder::layoutType(LayoutType type) {
    record_.layout = type;
    return *this;
}

BlockBuilder& BlockBuilder::container(ContainerFormat format) {
    record_.container = format;
    return *this;
}

BlockBuilder& BlockBuilder::scene(std::string name) {
    record_.scene = std::move(name);
    return *this;
}

BlockBuilder& BlockBuilder::text(const ParagraphStyle& paragraph, const TextStyle& style, std::string_view utf8) {
    // Each newline ends a paragraph, so "a\n\nb" adds three, the middle one empty, and an empty
    // text adds one. On the last piece end is npos, and substr cuts the oversized length to what
    // remains.
    for (std::size_t start = 0;;) {
        const std::size_t end = utf8.find('\n', start);
        record_.content.push_back(ParagraphBuilder(paragraph).add(style, utf8.substr(start, end - start)).build());
        if (end == std::string_view::npos) return *this;
        start = end + 1;
    }
}

BlockBuilder& BlockBuilder::paragraph(Paragraph paragraph) {
    record_.content.push_back(std::move(paragraph));
    return *this;
}

BlockBuilder& BlockBuilder::moveTo(double x, double y) {
    box_.x = x;
    box_.y = y;
    return *this;
}

BlockBuilder& BlockBuilder::resize(double width, double height) {
    box_.w = width;
    box_.h = height;
    // The size is held twice and both must change together, since measure reads the record's.
    record_.box = {width, height};
    return *this;
}

TextLayout BlockBuilder::measure() const {
    return TextLayout(record_.box, record_.layout, record_.container, record_.content);
}

// The extent is relative to the box, as measure passes no position: moveTo does not shift it. A
// line with left 20 and width 60 gives 20 and 80, then its baseline. Without lines the result is a
// default extent.
LineExtent BlockBuilder::firstLine() const {
    const TextLayout layout = measure();
    const auto& lines = layout.laidOut().lines;
    if (lines.empty()) return {};
    return {lines.front().left, lines.front().left + lines.front().width, lines.front().baseline};
}

BlockRecord BlockBuilder::recordFor(rt::DisplayObject& owner) const {
    BlockRecord record = record_;
    record.owner = &owner;
    return record;
}

std::optional<rt::PlacementSetup> BlockBuilder::declareIn(rt::Clip& owner, rt::FrameRange frames, bool frameVarying,
                                                          std::shared_ptr<TextBlock>* slot) const {
    BlockRecord record = recordFor(owner);
    record.placement = frames;
    record.frameVarying = frameVarying;
    // A range of frames 5 to 9, for example, is not present at the start.
    record.presentAtStart = frames.first == 1;
    return declareBlock(std::move(record), slot, {box_.x, box_.y});
}

// Covers the owner's whole timeline, with its frame count read at this call.
std::optional<rt::PlacementSetup> BlockBuilder::declareIn(rt::Clip& owner, std::shared_ptr<TextBlock>* slot) const {
    return declareIn(owner, {1, owner.totalFrames()}, false, slot);
}

// A face is placed by button state and stack position instead of frames, and is marked present at
// the start whichever state it belongs to.
void BlockBuilder::declareOn(rt::Button& face, rt::FaceState state, int stackPosition) const {
    BlockRecord record = recordFor(face);
    record.placement = StatePlacement{state, stackPosition};
    record.frameVarying = false;
    record.presentAtStart = true;
    declareBlock(std::move(record), nullptr, {box_.x, box_.y});
}

}  // namespace text
