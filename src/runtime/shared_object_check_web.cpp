// The check of a module's bytes in a page, whose modules are WebAssembly side modules: the
// module's header, then its sections one after another, each inside the bytes, the first
// the loader's description of a side module ("dylink.0").
#include <cstdint>
#include <cstring>
#include <string_view>

#include "runtime/module.h"

namespace rt {

namespace {

// An unsigned LEB128 number of at most 32 bits at `at`, which moves past it; false where
// the bytes end first or the number is longer.
bool readNumber(std::span<const unsigned char> bytes, std::size_t& at, std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (at >= bytes.size()) return false;
        const unsigned char byte = bytes[at++];
        value |= std::uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return value <= 0xffffffffu;
    }
    return false;
}

}  // namespace

bool checkSharedObject(std::span<const unsigned char> bytes, std::string& error) {
    constexpr unsigned char kHeader[] = {0, 'a', 's', 'm', 1, 0, 0, 0};
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kHeader, 4) != 0) {
        error = "not a WebAssembly module";
        return false;
    }
    if (bytes.size() < sizeof kHeader || std::memcmp(bytes.data(), kHeader, sizeof kHeader) != 0) {
        error = "damaged (its header is cut short or of a version this browser build does not know)";
        return false;
    }
    std::size_t at = sizeof kHeader;
    bool first = true;
    while (at < bytes.size()) {
        const std::size_t start = at;
        std::uint64_t size;
        if (!readNumber(bytes, ++at, size) || size > bytes.size() - at) {
            error = "damaged (a section runs past the end of the file)";
            return false;
        }
        if (first) {
            std::uint64_t nameSize;
            std::size_t nameAt = at;
            constexpr std::string_view kDylink = "dylink.0";
            const bool dylink = bytes[start] == 0 && readNumber(bytes, nameAt, nameSize) &&
                                nameSize == kDylink.size() && nameSize <= at + size - nameAt &&
                                std::memcmp(bytes.data() + nameAt, kDylink.data(), kDylink.size()) == 0;
            if (!dylink) {
                error = "not a side module";
                return false;
            }
            first = false;
        }
        at += size;
    }
    if (first) {
        error = "not a side module";
        return false;
    }
    return true;
}

}  // namespace rt
