// Loading a library into the process, at most one copy of it: a library that is already
// loaded is found by its soname, and a verified copy is loaded from memory.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace preload {

// The file that the loaded library with this soname was loaded from, or nothing when the
// process holds no such library.
std::optional<std::filesystem::path> loadedLibraryFile(const std::string& soname);

// Loads `bytes`, a copy whose digest was checked, as a shared library, once the program's
// check of shared objects accepts them: they go into an anonymous memory file, sealed
// against any change, that the dynamic loader opens. Nothing
// is written to disk. The memory file stays open for the life of the process, so that the
// loaded copy can be read back under the name loadedLibraryFile gives. Objects opened later
// that depend on the library's soname are given this copy.
bool loadFromMemory(const std::string& soname, std::span<const unsigned char> bytes, std::string& error);

}  // namespace preload
