// The description of one shared library that the preloader provides: its file name, the
// digest that every accepted copy has, and the places a copy may come from, in the order
// they are tried.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace preload {

struct LibraryLocation {
    enum class Kind { Remote, Local };
    Kind kind = Kind::Local;
    // Remote: the address of the copy on its server. Local: the path of the file.
    std::string address;
    // Remote: the address of that server's cross-domain policy file. It is kept with the
    // location as it is given; nothing reads it, because the digest, not the server's
    // policy, decides whether a copy is accepted.
    std::string policyFile;

    static LibraryLocation remote(std::string url, std::string policyFile) {
        return {Kind::Remote, std::move(url), std::move(policyFile)};
    }
    static LibraryLocation local(const std::filesystem::path& file) { return {Kind::Local, file.string(), {}}; }
};

struct LibraryEntry {
    // The library's own file name, which is also its soname: "libtext.so".
    std::string fileName;
    // SHA-256 of every accepted copy, 64 hexadecimal digits.
    std::string digest;
    std::vector<LibraryLocation> locations;
};

// No copy larger than this is fetched or read.
inline constexpr std::size_t kMaxLibraryBytes = 64u << 20;

}  // namespace preload
