// The text registry that clips and button faces declare their blocks with, while they are
// constructed.
//
// The rules, enforced here and by the clip's placements:
//  - A clip whose blocks vary with the frame (frame-varying) shows exactly the blocks whose
//    frame range holds the frame it displays; a block whose range holds consecutive frames
//    stays the same instance across them. A clip without the flag shows every block on
//    every frame.
//  - A block that is present at start exists as soon as it is declared; any other comes
//    into being when its owner first reaches the first frame of its range. A block that
//    leaves the display and comes back is a new instance with its declared content.
//  - A button shows in each state the captions declared for that state, each at its
//    stacking position among the parts of that state's face; one name declared for
//    several states of one button is one caption shown in each of them. The face's other
//    parts are added before its captions are declared.
#pragma once

#include <memory>
#include <optional>

#include "text/block_record.h"
#include "text/text_block.h"

namespace text {

// Adds the block to its owner's declarations. `slot`, when given, holds the block's
// instance while it exists and is emptied when it leaves the display; it must live as long
// as the owner. `at` is where the owner's layout puts the block's origin. In a clip, the
// result is the block's placement, to which the owner may add motion keyframes.
std::optional<rt::PlacementSetup> declareBlock(BlockRecord record, std::shared_ptr<TextBlock>* slot = nullptr,
                                               rt::Point at = {});

// Marks the owner's declarations of `kind` complete: named fields first, then static
// texts, each once if the owner has any.
void finishDeclarations(rt::DisplayObject& owner, BlockKind kind);

}  // namespace text
