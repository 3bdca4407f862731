// SHA-256 through OpenSSL's libcrypto, on Linux.
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "preload/digest.h"

namespace preload {

void initialiseCrypto() {
    static const bool initialised = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
    (void)initialised;
}

std::optional<std::array<unsigned char, 32>> sha256(std::span<const unsigned char> bytes) {
    initialiseCrypto();
    std::array<unsigned char, 32> digest{};
    unsigned int length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) || length != digest.size())
        return std::nullopt;
    return digest;
}

}  // namespace preload
