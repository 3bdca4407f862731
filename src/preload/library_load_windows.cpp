// Windows loads a DLL from a file only, so a verified copy cannot be loaded from memory:
// the local copy is opened with writing and deleting denied to every other process, read
// and verified through that open file, and loaded while it stays open, so that nothing can
// change it between the check and the load; the module loaded is then checked to be that
// very file. The remote copy is not used.
#include <windows.h>

#include "preload/digest.h"
#include "preload/library_provider.h"
#include "preload/memory_library.h"
#include "runtime/file_read.h"
#include "runtime/windows_calls.h"

namespace preload {

namespace {

// Loads the local copy `file`; on failure says why in `error`.
bool loadVerifiedFile(const std::filesystem::path& file, const std::string& digest, std::string& error) {
    const auto opened = rt::ReadableFile::open(file, error);
    if (!opened) return false;
    if (opened->size() > kMaxLibraryBytes) {
        error = "larger than any copy of the library";
        return false;
    }
    Bytes bytes(static_cast<std::size_t>(opened->size()));
    if (!opened->readAt(0, bytes.data(), bytes.size(), error)) return false;
    if (!matchesDigest(bytes, digest)) {
        error = "does not match the digest";
        return false;
    }
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(file, ec);
    HMODULE module = LoadLibraryExW((ec ? file : absolute).c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) {
        error = "the verified copy cannot be loaded: " + rt::windows::errorText(GetLastError());
        return false;
    }
    const auto loaded = rt::windows::moduleFile(module);
    if (!loaded || !opened->isFile(*loaded)) {
        FreeLibrary(module);
        error = "the module loaded is not the verified file";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> loadedLibraryFile(const std::string& soname) {
    HMODULE module = GetModuleHandleW(rt::windows::wide(soname).c_str());
    return module ? rt::windows::moduleFile(module) : std::nullopt;
}

Provision loadMatchingCopy(const LibraryEntry& entry) {
    std::string account;
    for (const LibraryLocation& location : entry.locations) {
        std::string error = "not used on Windows, which loads a DLL from a file only";
        if (location.kind == LibraryLocation::Kind::Local &&
            loadVerifiedFile(rt::pathFromUtf8(location.address), entry.digest, error))
            return {true, "loaded from " + location.address};
        if (!account.empty()) account += "; ";
        account += location.address + ": " + error;
    }
    return {false, account};
}

}  // namespace preload
