#include "render/picture_key.h"

namespace render {

// A page's file system holds the site's files as they were packed, with no links among
// them, so the name made absolute and normal is the key. Resolving it as on a disk asks the
// file system about each folder on the way, which took a viewer's seven thumbnails about 4 ms
// of the frame that makes its screen, throttled four times.
std::filesystem::path pictureFileKey(const std::filesystem::path& file) {
    std::error_code ec;
    auto key = std::filesystem::absolute(file, ec);
    return ec ? file : key.lexically_normal();
}

}  // namespace render
