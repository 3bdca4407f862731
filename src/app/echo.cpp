#include "app/echo.h"

#include <cstdio>

namespace app {

namespace {

constexpr std::size_t kLongestEcho = 80;  // bytes of input, before the mark of a cut

bool isContinuationByte(unsigned char c) { return (c & 0xc0) == 0x80; }

// A byte of an ASCII control as \xNN, a C1 control (U+0080 to U+009F) as \u00NN.
void appendEscape(std::string& out, const char* format, unsigned code) {
    char buf[8];
    std::snprintf(buf, sizeof buf, format, code);
    out += buf;
}

}  // namespace

std::string echoed(std::string_view input) {
    std::size_t length = input.size();
    const bool cut = length > kLongestEcho;
    if (cut) {
        length = kLongestEcho;
        while (length > 0 && isContinuationByte(static_cast<unsigned char>(input[length]))) --length;
    }
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(input[i]);
        const auto next = i + 1 < length ? static_cast<unsigned char>(input[i + 1]) : 0;
        if (c < 0x20 || c == 0x7f) {
            appendEscape(out, "\\x%02x", c);
        } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
            appendEscape(out, "\\u%04x", next);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (cut) out += "…";
    return out;
}

}  // namespace app
