// Making a library available in the process, with the expected digest, at most one copy.
#pragma once

#include <string>

#include "preload/library_entry.h"

namespace preload {

struct Provision {
    bool available = false;
    // Where the library came from, or why no copy could be had.
    std::string account;
};

// A library that is already loaded is kept when the file it was loaded from matches the
// digest, and refused otherwise, since a second copy cannot be loaded beside it. Otherwise
// the first location that delivers a matching copy gives the copy that is loaded, from
// memory (from its open file on Windows). Calls are taken one at a time over the whole
// process, so that two start-ups at once load one copy. Safe to call from a background
// thread.
Provision provideLibrary(const LibraryEntry& entry);

// The system's part of provideLibrary, for a library that the process does not hold: the
// first matching copy, fetched or read into memory, loaded from memory (library_load.cpp);
// on Windows, which loads a DLL from a file only, the local copy opened with writing denied
// to every other process, verified, and loaded from that same open file, a remote location
// passed over (library_load_windows.cpp).
Provision loadMatchingCopy(const LibraryEntry& entry);

}  // namespace preload
