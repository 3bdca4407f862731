// The animation that the viewer shows while its start-up obtains the layout library: a
// ring of dots at the centre of the viewer's stage turning once every two seconds.
#pragma once

#include "runtime/display_object.h"

namespace viewer {

rt::DisplayObject::Ptr makeLoadingAnimation();

}  // namespace viewer
