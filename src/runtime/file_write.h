// Opening a file to write, for what the driver is asked to write (dumps, shots): by a wide
// path on Windows, so that a file of any name is written.
#pragma once

#include <cstdio>
#include <filesystem>

namespace rt {

// `file` opened to be written anew in binary mode, as std::fopen does; null on failure,
// with errno set.
std::FILE* openOutputFile(const std::filesystem::path& file);

}  // namespace rt
