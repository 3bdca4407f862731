// DLLs through LoadLibraryExW and GetProcAddress.
#include <windows.h>

#include "runtime/module_system.h"
#include "runtime/windows_calls.h"

namespace rt::system {

const char* librarySuffix() { return ".dll"; }

void* openLibraryEntry(const std::filesystem::path& file, const char* symbol, std::string& error) {
    // The libraries it depends on come from its own folder and the system's, never from
    // the working folder or the PATH, as the $ORIGIN run path gives on Linux.
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(file, ec);
    HMODULE library = LoadLibraryExW((ec ? file : absolute).c_str(), nullptr,
                                     LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!library) {
        error = "cannot be opened: " + windows::errorText(GetLastError());
        return nullptr;
    }
    void* entry = reinterpret_cast<void*>(GetProcAddress(library, symbol));
    if (!entry) {
        error = std::string("has no entry point ") + symbol;
        FreeLibrary(library);
    }
    return entry;
}

void* loadedLibraryEntry(const std::string& name, const char* symbol) {
    HMODULE library = GetModuleHandleW(windows::wide(name).c_str());
    return library ? reinterpret_cast<void*>(GetProcAddress(library, symbol)) : nullptr;
}

}  // namespace rt::system
