/*
 * Reads a whole file into the caller's buffer, leaving the buffer empty on failure.
 */
#include "preload/local_copy.h"

#include "preload/library_entry.h"
#include "runtime/file_read.h"

namespace preload {

bool readLocalCopy(const std::filesystem::path& file, Bytes& bytes, std::string& error) {
    bytes.clear();
    const auto opened = rt::ReadableFile::open(file, error);
    if (!opened) return false;
    // Tested before the resize, so an oversized file costs no allocation; exactly 67,108,864 bytes
    // still passes.
    if (opened->size() > kMaxLibraryBytes) {
        error = "larger than any copy of the library";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(opened->size()));
    if (opened->readAt(0, bytes.data(), bytes.size(), error)) return true;
    bytes.clear();
    return false;
}

}  // namespace preload
