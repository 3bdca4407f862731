#include "app/keys.h"

#include "runtime/window_services.h"

namespace app {

void handleKey(std::string_view keyName) {
    auto& services = rt::WindowServices::instance();
    if (keyName == "Escape")
        services.setFullScreen(false);
    else if (keyName == "F11")
        services.setFullScreen(!services.fullScreen());
}

}  // namespace app
