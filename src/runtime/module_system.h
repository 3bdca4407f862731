// What opening a library takes on each system: module_system.cpp (the dynamic loader) and
// module_system_windows.cpp.
#pragma once

#include <filesystem>
#include <string>

namespace rt::system {

// The suffix of a shared library's file on this system.
const char* librarySuffix();

// Opens the library `file`, which stays open, and returns the address of `symbol` in it.
// On failure returns null and says "cannot be opened: <why>" or "has no entry point
// <symbol>" in `error`.
void* openLibraryEntry(const std::filesystem::path& file, const char* symbol, std::string& error);

// The address of `symbol` in the library of the file name `name` when the process holds it
// already; null otherwise. Loads nothing.
void* loadedLibraryEntry(const std::string& name, const char* symbol);

}  // namespace rt::system
