// Input quoted back in an error line: cut to a short length, never inside a character, and
// with control characters and bytes that are no part of a UTF-8 character escaped, so that
// whatever a script holds, its error stays one readable line of well-formed text.
#pragma once

#include <string>
#include <string_view>

namespace app {

std::string echoed(std::string_view input);

}  // namespace app
