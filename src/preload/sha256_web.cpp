// SHA-256 in a page through libmd's, which adds a few kilobytes to the viewer's module where
// libcrypto would add more than a megabyte for the browser to fetch and compile.
#include <sha2.h>

#include "preload/digest.h"

namespace preload {

std::optional<std::array<unsigned char, 32>> sha256(std::span<const unsigned char> bytes) {
    SHA2_CTX context;
    SHA256Init(&context);
    SHA256Update(&context, bytes.data(), bytes.size());
    std::array<unsigned char, 32> digest{};
    SHA256Final(digest.data(), &context);
    return digest;
}

}  // namespace preload
