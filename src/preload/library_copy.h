// Finding a copy of a library that matches its digest, location by location.
#pragma once

#include <optional>
#include <string>

#include "preload/digest.h"
#include "preload/library_entry.h"

namespace preload {

struct FoundCopy {
    Bytes bytes;
    std::string from;  // the location's address
};

// The first copy, in the entry's order of locations, whose digest matches. A copy that
// does not match is dropped at once. `account` gets, for each location tried in vain, its
// address and why, separated by "; ".
std::optional<FoundCopy> findMatchingCopy(const LibraryEntry& entry, std::string& account);

}  // namespace preload
