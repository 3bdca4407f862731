// The text engine's shared library as the build linked it: its file name and the SHA-256
// digest of that file, written by the build into layout_library_digest.cpp.
#pragma once

#include <string_view>

namespace viewer {

std::string_view layoutLibraryFileName();
std::string_view layoutLibraryDigest();

}  // namespace viewer
