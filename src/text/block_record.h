// The declaration of one text block by the clip or button face that owns it.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "runtime/button.h"
#include "runtime/clip.h"
#include "text/paragraph.h"

namespace text {

// A named field is reached by code through its name; a static text never is.
enum class BlockKind { NamedField, Static };

// On a button face: the state that shows the caption, and its place among the parts of
// that state's face, from 0 at the back; -1 when the state is the caption alone.
struct StatePlacement {
    rt::FaceState state = rt::FaceState::Up;
    int stackPosition = -1;
};

// In a clip: the frames that show the block, first and last included.
using BlockPlacement = std::variant<rt::FrameRange, StatePlacement>;

struct BlockRecord {
    rt::DisplayObject* owner = nullptr;  // a clip, or a button whose face shows the block
    std::string name;
    BlockKind kind = BlockKind::Static;
    BoxSize box;
    LayoutType layout = LayoutType::Point;
    ContainerFormat container;
    std::vector<Paragraph> content;
    BlockPlacement placement = rt::FrameRange{1, 1};
    std::string scene;
    bool frameVarying = false;
    bool presentAtStart = true;
};

}  // namespace text
