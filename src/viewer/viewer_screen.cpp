#include "viewer/viewer_screen.h"

namespace viewer {

ViewerScreen::ViewerScreen() : rt::Clip("ViewerScreen", 1) {}

}  // namespace viewer
