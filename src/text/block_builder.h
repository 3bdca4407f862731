// Builds one text block as its owner declares it, the way a paragraph is built: a name and
// a box, then the paragraphs, then one call that declares the block where it shows. The
// flags that follow from the placement are set here: a block on a button face, or on frame
// 1 of a clip, is present at start; a face's blocks never vary with the frame.
//
//     text::BlockBuilder("heading", {x, y, 300, 48})
//         .text({.align = text::Align::End}, style, "تعليمات")
//         .declareIn(clip, {40, 40}, true);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/button.h"
#include "runtime/clip.h"
#include "text/block_record.h"
#include "text/text_block.h"
#include "text/text_layout.h"

namespace text {

// The first line of a block as it is laid out, in the block's own coordinates.
struct LineExtent {
    double left = 0;
    double right = 0;
    double baseline = 0;

    double width() const { return right - left; }
};

class BlockBuilder {
public:
    // `box` is where the block stands in its owner, and its size.
    BlockBuilder(std::string name, rt::Rect box);

    BlockBuilder& kind(BlockKind kind);
    BlockBuilder& layoutType(LayoutType type);
    BlockBuilder& container(ContainerFormat format);
    BlockBuilder& scene(std::string name);
    // Adds one paragraph per line of `utf8`, each a single run: a line feed starts a new
    // paragraph in the same formats. Every other character is kept as it stands.
    BlockBuilder& text(const ParagraphStyle& paragraph, const TextStyle& style, std::string_view utf8);
    BlockBuilder& paragraph(Paragraph paragraph);
    // Move the block's origin and size its box, once they are known from its measured lines.
    BlockBuilder& moveTo(double x, double y);
    BlockBuilder& resize(double width, double height);

    const rt::Rect& box() const { return box_; }
    // The block laid out as it will be, to measure it before it is declared.
    TextLayout measure() const;
    LineExtent firstLine() const;

    // In a clip, shown on `frames`. `frameVarying` is the owner's flag: set when any of its
    // blocks shows on only some of its frames. The result is the block's placement, for
    // motion keyframes; `slot` holds the block while it exists (text_registry.h).
    std::optional<rt::PlacementSetup> declareIn(rt::Clip& owner, rt::FrameRange frames, bool frameVarying,
                                                std::shared_ptr<TextBlock>* slot = nullptr) const;
    // In a clip that shows every block on every frame.
    std::optional<rt::PlacementSetup> declareIn(rt::Clip& owner, std::shared_ptr<TextBlock>* slot = nullptr) const;
    // On a button face, in one state at a stacking position (-1: the state is the block
    // alone). One name declared for several states is one caption shown in each.
    void declareOn(rt::Button& face, rt::FaceState state, int stackPosition) const;

private:
    BlockRecord recordFor(rt::DisplayObject& owner) const;

    rt::Rect box_;
    BlockRecord record_;
};

}  // namespace text
