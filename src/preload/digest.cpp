#include "preload/digest.h"

#include <cctype>

namespace preload {

std::string sha256Hex(std::span<const unsigned char> bytes) {
    const auto digest = sha256(bytes);
    if (!digest) return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : *digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xf];
    }
    return hex;
}

bool matchesDigest(std::span<const unsigned char> bytes, std::string_view expected) {
    if (expected.size() != 64) return false;
    std::string lower;
    for (const char c : expected) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return sha256Hex(bytes) == lower;
}

}  // namespace preload
