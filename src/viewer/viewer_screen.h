// The textbook viewer's outermost clip, 800 × 600.
#pragma once

#include "runtime/clip.h"

namespace viewer {

class ViewerScreen : public rt::Clip {
public:
    ViewerScreen();
};

}  // namespace viewer
