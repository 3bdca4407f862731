// A verified copy, from wherever it came, is loaded from memory.
#include "preload/library_copy.h"
#include "preload/library_provider.h"
#include "preload/memory_library.h"

namespace preload {

Provision loadMatchingCopy(const LibraryEntry& entry) {
    std::string account;
    const auto copy = findMatchingCopy(entry, account);
    if (!copy) return {false, account};
    std::string error;
    if (!loadFromMemory(entry.fileName, copy->bytes, error)) return {false, copy->from + ": " + error};
    return {true, "loaded from " + copy->from};
}

}  // namespace preload
