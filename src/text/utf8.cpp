/*
 * Decodes UTF-8 in one pass with ICU's macro.
 */
#include "text/utf8.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace text {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    // Each code point takes at least one byte, so this is room enough.
    out.reserve(s.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.data());
    const auto length = static_cast<std::int32_t>(s.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 cp;
        // Moves i past the bytes it read.
        U8_NEXT_OR_FFFD(bytes, i, length, cp);
        out.push_back(static_cast<char32_t>(cp));
    }
    return out;
}

}  // namespace text
