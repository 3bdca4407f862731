// Shared objects through the dynamic loader, on Linux and in a page.
#include <dlfcn.h>

#include "runtime/module_system.h"

namespace rt::system {

const char* librarySuffix() { return ".so"; }

void* openLibraryEntry(const std::filesystem::path& file, const char* symbol, std::string& error) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot be opened: ") + (why ? why : "unknown error");
        return nullptr;
    }
    void* entry = dlsym(handle, symbol);
    if (!entry) {
        error = std::string("has no entry point ") + symbol;
        dlclose(handle);
    }
    return entry;
}

void* loadedLibraryEntry(const std::string& name, const char* symbol) {
    void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) return nullptr;
    void* entry = dlsym(handle, symbol);
    dlclose(handle);  // the process still holds the library, as before this call
    return entry;
}

}  // namespace rt::system
