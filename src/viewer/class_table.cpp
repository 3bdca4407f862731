// The classes of the viewer screen's object, which the start-up wrapper's preloader
// creates by name once the layout library is loaded.
#include <string_view>

#include "runtime/module.h"
#include "viewer/viewer_screen.h"

extern "C" rt::DisplayObject* RT_MODULE_CLASSES(const char* className) {
    if (std::string_view(className) == "ViewerScreen") return new viewer::ViewerScreen();
    return nullptr;
}
