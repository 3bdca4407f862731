// A text block on the display: read-only formatted text in a box whose top-left corner is
// the block's origin. A named field's text can be replaced; it then shows the new text in
// the format of its first declared paragraph and run.
#pragma once

#include <optional>
#include <string>

#include "runtime/display_object.h"
#include "text/block_record.h"
#include "text/text_layout.h"

namespace text {

class TextBlock : public rt::DisplayObject {
public:
    // Takes the name, kind, box, layout, container format and content of the record.
    explicit TextBlock(const BlockRecord& record);

    bool isNamedField() const { return kind_ == BlockKind::NamedField; }
    // The content as shown, every space kept, a line feed between paragraphs.
    const std::string& text() const { return layout_.text(); }
    void setText(std::string utf8);

    // Draws in the block's own coordinates, at full opacity unless told otherwise.
    void paint(cairo_t* cr, double opacity = 1) const { layout_.paint(cr, opacity); }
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
