// SHA-256 digests of library copies.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace preload {

using Bytes = std::vector<unsigned char>;

// 64 lower-case hexadecimal digits.
std::string sha256Hex(std::span<const unsigned char> bytes);

// Whether the bytes have the expected digest, in either case of hexadecimal digits. An
// expected value that is not 64 hexadecimal digits matches nothing.
bool matchesDigest(std::span<const unsigned char> bytes, std::string_view expected);

}  // namespace preload
