/*
 * Decides under one lock whether a library is already in the process or has to be loaded, and
 * reports either outcome as a Provision. A loaded library is judged by reading its file back and
 * hashing it.
 */
#include "preload/library_provider.h"

#include <mutex>

#include "preload/library_copy.h"
#include "preload/local_copy.h"
#include "preload/memory_library.h"

namespace preload {

namespace {
std::mutex& provisionLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

Provision provideLibrary(const LibraryEntry& entry) {
    // Held from the check to the load, because two callers could otherwise both find nothing
    // loaded. It also covers the fetches, so a second caller may wait through their timeouts.
    std::lock_guard hold(provisionLock());
    if (const auto loaded = loadedLibraryFile(entry.fileName)) {
        Bytes bytes;
        std::string error;
        if (!readLocalCopy(*loaded, bytes, error)) return {false, "the loaded " + loaded->string() + " cannot be read (" + error + ")"};
        if (!matchesDigest(bytes, entry.digest))
            return {false, "the loaded " + loaded->string() + " does not match the digest"};
        return {true, "already loaded from " + loaded->string()};
    }
    std::string account;
    const auto copy = findMatchingCopy(entry, account);
    if (!copy) return {false, account};
    std::string error;
    // A load failure ends the attempt; the locations after the matching one are not tried.
    if (!loadFromMemory(entry.fileName, copy->bytes, error)) return {false, copy->from + ": " + error};
    return {true, "loaded from " + copy->from};
}

}  // namespace preload
