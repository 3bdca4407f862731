#include "app/echo.h"

#include <cstdio>

namespace app {

namespace {

constexpr std::size_t kLongestEcho = 80;  // bytes of input, before the mark of a cut

unsigned byteAt(std::string_view s, std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; }

// The length of the well-formed UTF-8 sequence that `s` starts with, or 0 where its first
// byte starts none: a stray continuation byte, an overlong form, a surrogate, a code point
// past U+10FFFF, a sequence cut short.
std::size_t sequenceLength(std::string_view s) {
    const unsigned lead = byteAt(s, 0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xbf;  // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (byteAt(s, 1) < low || byteAt(s, 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byteAt(s, i) < 0x80 || byteAt(s, i) > 0xbf) return 0;
    return length;
}

// A byte of an ASCII control or of no UTF-8 character as \xNN, a C1 control (U+0080 to
// U+009F) as \u00NN.
void appendEscape(std::string& out, const char* format, unsigned code) {
    char buf[8];
    std::snprintf(buf, sizeof buf, format, code);
    out += buf;
}

}  // namespace

std::string echoed(std::string_view input) {
    const bool cut = input.size() > kLongestEcho;
    const std::size_t end = cut ? kLongestEcho : input.size();
    std::string out;
    for (std::size_t i = 0; i < end;) {
        const std::size_t length = sequenceLength(input.substr(i));
        if (i + length > end) break;  // no character is cut in two
        const unsigned c = byteAt(input, i);
        if (length == 0 || c < 0x20 || c == 0x7f) {
            appendEscape(out, "\\x%02x", c);
            ++i;
            continue;
        }
        if (c == 0xc2 && byteAt(input, i + 1) <= 0x9f)
            appendEscape(out, "\\u%04x", byteAt(input, i + 1));
        else
            out.append(input.substr(i, length));
        i += length;
    }
    if (cut) out += "…";
    return out;
}

}  // namespace app
