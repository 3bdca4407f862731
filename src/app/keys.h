// Keys that every full-screen program answers: Escape leaves full screen, F11 toggles it.
#pragma once

#include <string_view>

namespace app {

void handleKey(std::string_view keyName);

}  // namespace app
