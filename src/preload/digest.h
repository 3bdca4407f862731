// SHA-256 digests of library copies.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace preload {

using Bytes = std::vector<unsigned char>;

// Readies libcrypto, on Linux, for use from any thread, without the exit handler in which
// it would otherwise free its state at the end of the process: a digest or a fetch still
// running on a background thread then would find that state gone under it. Whatever uses
// libcrypto, directly or through libcurl, calls this first; calls after the first do
// nothing. Windows computes digests with the system's own functions, and a page with libmd's,
// which need nothing.
void initialiseCrypto();

// The digest itself, from the system's, libcrypto's or libmd's implementation; nothing when it
// could not be computed.
std::optional<std::array<unsigned char, 32>> sha256(std::span<const unsigned char> bytes);

// 64 lower-case hexadecimal digits; empty when the digest could not be computed.
std::string sha256Hex(std::span<const unsigned char> bytes);

// Whether the bytes have the expected digest, in either case of hexadecimal digits. An
// expected value that is not 64 hexadecimal digits matches nothing.
bool matchesDigest(std::span<const unsigned char> bytes, std::string_view expected);

}  // namespace preload
