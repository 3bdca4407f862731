// A text block on the display: read-only formatted text in a box whose top-left corner is
// the block's origin. A named field's text can be replaced; it then shows the new text in
// the format of its first declared paragraph and run.
#pragma once

#include <optional>
#include <string>

#include "runtime/text_node.h"
#include "text/block_record.h"
#include "text/text_layout.h"

namespace text {

class TextBlock : public rt::TextNode {
public:
    // Takes the name, kind, box, layout, container format and content of the record.
    explicit TextBlock(const BlockRecord& record);

    bool isNamedField() const override { return kind_ == BlockKind::NamedField; }
    const std::string& text() const override { return layout_.text(); }
    void setText(std::string utf8);

    void paint(cairo_t* cr, double opacity) const override { layout_.paint(cr, opacity); }
    bool prepare(cairo_t* cr) const override { return layout_.prepare(cr); }
    std::uint64_t drawingRevision() const override;
    const std::vector<LineBox>& lines() const override { return layout_.laidOut().lines; }
    // The box, grown where the text reaches beyond it.
    rt::Rect contentBounds() const override { return layout_.laidOut().bounds; }

    const TextLayout& layout() const { return layout_; }

    // The frames of its owner clip that the block was declared to show on; none for a block
    // of a button face or of a clip whose blocks show on every frame.
    const std::optional<rt::FrameRange>& declaredFrames() const { return declaredFrames_; }

private:
    BlockKind kind_;
    std::optional<rt::FrameRange> declaredFrames_;
    ParagraphStyle firstParagraphStyle_;
    TextStyle firstRunStyle_;
    TextLayout layout_;
};

}  // namespace text
