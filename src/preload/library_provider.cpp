#include "preload/library_provider.h"

#include <mutex>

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
    std::lock_guard hold(provisionLock());
    if (const auto loaded = loadedLibraryFile(entry.fileName)) {
        Bytes bytes;
        std::string error;
        if (!readLocalCopy(*loaded, bytes, error)) return {false, "the loaded " + loaded->string() + " cannot be read (" + error + ")"};
        if (!matchesDigest(bytes, entry.digest))
            return {false, "the loaded " + loaded->string() + " does not match the digest"};
        return {true, "already loaded from " + loaded->string()};
    }
    return loadMatchingCopy(entry);
}

}  // namespace preload
