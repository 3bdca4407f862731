#include "render/picture_key.h"

namespace render {

// Links are followed: a folder linked into the tree names the same files.
std::filesystem::path pictureFileKey(const std::filesystem::path& file) {
    std::error_code ec;
    auto key = std::filesystem::weakly_canonical(file, ec);
    return ec ? file : key;
}

}  // namespace render
