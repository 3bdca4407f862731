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
// memory. Calls are taken one at a time over the whole process, so that two start-ups at
// once load one copy. Safe to call from a background thread.
Provision provideLibrary(const LibraryEntry& entry);

}  // namespace preload
