// UTF-8 to code points and back. Malformed bytes decode to U+FFFD, one per byte.
#pragma once

#include <string>
#include <string_view>

namespace text {

std::u32string decodeUtf8(std::string_view utf8);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace text
