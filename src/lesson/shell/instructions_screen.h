// The instructions screen (help_56), the intro and the content of the instructions section
// at once: the intro band across the top of the card (intro_band.h) and, below it, the
// heading, four instructions and the publisher's contact lines. Its 40 frames bring in the
// band and the grounds of the texts; every text shows on frame 40, where the clip stops.
//
// Its origin is the band's top-left corner (layout::kIntroBand); it fills the card below.
#pragma once

#include "runtime/clip.h"

namespace lesson {

class InstructionsScreen : public rt::Clip {
public:
    InstructionsScreen();

    void stopOnLastFrame();
};

}  // namespace lesson
