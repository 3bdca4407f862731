// The key under which a picture file is kept once read: one for each file, however it is
// named, so that two names of one file share one picture.
#pragma once

#include <filesystem>

namespace render {

// `file`'s key; `file` itself where it cannot be resolved.
std::filesystem::path pictureFileKey(const std::filesystem::path& file);

}  // namespace render
