// UTF-8 to code points. Malformed bytes decode to U+FFFD, one for each maximal part of a
// sequence that cannot be completed, as the Unicode standard recommends.
#pragma once

#include <string>
#include <string_view>

namespace text {

std::u32string decodeUtf8(std::string_view utf8);

}  // namespace text
