// Reading a copy of a library from a file of this machine into memory, for the digest
// check.
#pragma once

#include <filesystem>
#include <string>

#include "preload/digest.h"

namespace preload {

// Reads the regular file `file` of at most kMaxLibraryBytes into `bytes`, through the
// program's checked way of reading files; on failure says why in `error`. Something other
// than a regular file (a folder, a FIFO) is refused without being read.
bool readLocalCopy(const std::filesystem::path& file, Bytes& bytes, std::string& error);

}  // namespace preload
