// The entry point through which a host program creates the viewer from the module file.
#include "runtime/module.h"
#include "viewer/viewer_screen.h"

extern "C" rt::DisplayObject* RT_MODULE_ENTRY() {
    auto* screen = new viewer::ViewerScreen();
    screen->setName("root");
    return screen;
}
