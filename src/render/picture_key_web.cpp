#include "render/picture_key.h"

namespace render {

// A page's file system holds the site's files as they were packed, with no links among
// them, so a name made absolute and normal is the key; the names the programs make are so
// already, and are taken as they are. Resolving a name as on a disk asks the file system about
// each folder on the way, which took a viewer's seven thumbnails about 4 ms of the frame that
// makes its screen, throttled four times, and normalising each about a third of that.
std::filesystem::path pictureFileKey(const std::filesystem::path& file) {
    const std::string& name = file.native();
    if (name.starts_with('/') && name.find("/.") == std::string::npos && name.find("//") == std::string::npos)
        return file;
    std::error_code ec;
    auto key = std::filesystem::absolute(file, ec);
    return ec ? file : key.lexically_normal();
}

}  // namespace render
