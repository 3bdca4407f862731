/*
 * Reads the locations one after another, each into a fresh buffer, and returns at the first match,
 * so later locations are not touched.
 */
#include "preload/library_copy.h"

#include "preload/local_copy.h"
#include "preload/remote_fetch.h"

namespace preload {

std::optional<FoundCopy> findMatchingCopy(const LibraryEntry& entry, std::string& account) {
    for (const LibraryLocation& location : entry.locations) {
        Bytes bytes;
        std::string error;
        const bool got = location.kind == LibraryLocation::Kind::Remote ? fetchRemote(location.address, bytes, error)
                                                                        : readLocalCopy(location.address, bytes, error);
        if (got && matchesDigest(bytes, entry.digest)) return FoundCopy{std::move(bytes), location.address};
        // Entries are appended and never cleared, so a success after a failed location still
        // leaves that failure in the account.
        if (!account.empty()) account += "; ";
        account += location.address + ": " + (got ? "does not match the digest" : error);
    }
    return std::nullopt;
}

}  // namespace preload
