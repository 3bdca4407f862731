// What the start-up tests serve and lay out: the layout library as the build made it, a
// wrong copy (another library of the build) and a tampered copy (one byte changed), and a
// scratch folder for local copies.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace startup_test {

inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::filesystem::path distFile(const char* name) { return std::filesystem::path(DIST_DIR) / name; }

inline std::string rightCopy() { return slurp(distFile("libtext.so")); }
inline std::string wrongCopy() { return slurp(distFile("libruntime.so")); }
inline std::string tamperedCopy() {
    std::string bytes = rightCopy();
    bytes[bytes.size() / 2] ^= 0x20;
    return bytes;
}

// A folder of its own for each test, removed with it.
struct ScratchFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("startup-test-" + std::to_string(::getpid()));
    ScratchFolder() { std::filesystem::create_directories(path); }
    ~ScratchFolder() { std::filesystem::remove_all(path); }

    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
        return path / name;
    }
};

}  // namespace startup_test
