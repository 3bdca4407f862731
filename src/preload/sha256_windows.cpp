// SHA-256 through the system's own cryptography (CNG), so that no library of the tree's
// own computes the digest that decides whether code is loaded.
#include <windows.h>

#include <bcrypt.h>

#include <algorithm>

#include "preload/digest.h"

namespace preload {

void initialiseCrypto() {}

std::optional<std::array<unsigned char, 32>> sha256(std::span<const unsigned char> bytes) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
        return std::nullopt;
    std::optional<std::array<unsigned char, 32>> result;
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0))) {
        bool fed = true;
        // BCryptHashData takes at most 4 GiB at a time.
        for (std::size_t done = 0; fed && done < bytes.size();) {
            const ULONG part = static_cast<ULONG>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
            fed = BCRYPT_SUCCESS(BCryptHashData(hash, const_cast<unsigned char*>(bytes.data() + done), part, 0));
            done += part;
        }
        std::array<unsigned char, 32> digest{};
        if (fed && BCRYPT_SUCCESS(BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0)))
            result = digest;
        BCryptDestroyHash(hash);
    }
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return result;
}

}  // namespace preload
