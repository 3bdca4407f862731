// The faces of the viewer's buttons: plates for the up, over and down states with a hit area
// covering the whole plate, their icons, and the captions of the three captioned faces.
#pragma once

#include <memory>

#include "runtime/button.h"

namespace viewer {

// The zoom-in face: a magnifier with a plus; "تكبير" while the pointer is over it or presses it.
std::shared_ptr<rt::Button> makeSymbol2_6();
// The zoom-out face: a magnifier with a minus; "تصغير" while the pointer is over it or presses it.
std::shared_ptr<rt::Button> makeSymbol3_8();
// The heading of the zoom tools: "zoom" over a magnifier, the same in every state.
std::shared_ptr<rt::Button> makeZv_11();

std::shared_ptr<rt::Button> makeNormalViewFace();
// Next points left and previous right, the way an Arabic book's pages turn.
std::shared_ptr<rt::Button> makeNextPageFace();
std::shared_ptr<rt::Button> makePreviousPageFace();
// The book's emblem, the same in every state.
std::shared_ptr<rt::Button> makeEmblemFace();

}  // namespace viewer
