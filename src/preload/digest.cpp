/*
 * Hashes a byte span in one call and compares digests as lower-case hex text, so the case of the
 * expected value has no effect.
 */
#include "preload/digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cctype>

namespace preload {

void initialiseCrypto() {
    // The function-local static runs the initialisation once even when several threads arrive
    // together; later calls only pass the guard.
    static const bool initialised = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
    (void)initialised;
}

std::string sha256Hex(std::span<const unsigned char> bytes) {
    initialiseCrypto();
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed hash gives an empty string, which can never equal the 64-character value that
    // matchesDigest compares it with.
    if (!EVP_Digest(bytes.data(), bytes.size(), md, &length, EVP_sha256(), nullptr)) return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xAF becomes "a" and then "f".
        hex += kDigits[md[i] >> 4];
        hex += kDigits[md[i] & 0xf];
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
