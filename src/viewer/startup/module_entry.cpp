// The entry point through which a host program creates the viewer from the module file:
// the start-up wrapper, which brings the viewer screen in once the layout library is there.
#include "runtime/module.h"
#include "viewer/startup/startup_wrapper.h"

extern "C" rt::DisplayObject* RT_MODULE_ENTRY() {
    auto* wrapper = new viewer::StartupWrapper();
    wrapper->setName("root");
    return wrapper;
}
