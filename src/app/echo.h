// Input quoted back in an error line: cut to a short length and with control characters
// escaped, so that whatever a script holds, its error stays one readable line.
#pragma once

#include <string>
#include <string_view>

namespace app {

std::string echoed(std::string_view input);

}  // namespace app
