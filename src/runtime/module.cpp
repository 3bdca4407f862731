#include "runtime/module.h"

#include <dlfcn.h>

#include <system_error>

#include "runtime/file_read.h"

namespace rt {

namespace {
std::filesystem::path& folderSetting() {
    static std::filesystem::path folder = systemProgramFolder();
    return folder;
}

#define RT_STRINGIFY2(x) #x
#define RT_STRINGIFY(x) RT_STRINGIFY2(x)

void* openEntryPoint(const std::filesystem::path& file, const char* symbol, std::string& error) {
    std::string why;
    if (!checkSharedObjectFile(file, why)) {
        error = "module " + file.string() + " is " + why;
        return nullptr;
    }
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "module " + file.string() + " cannot be opened: " + (why ? why : "unknown error");
        return nullptr;
    }
    void* entry = dlsym(handle, symbol);
    if (!entry) {
        error = "module " + file.string() + " has no entry point " + symbol;
        dlclose(handle);
        return nullptr;
    }
    return entry;
}
}  // namespace

bool checkSharedObjectFile(const std::filesystem::path& file, std::string& error) {
    const auto bytes = readFile(file, error);
    if (!bytes) return false;
    return checkSharedObject({reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()}, error);
}

std::filesystem::path moduleFile(const std::filesystem::path& folder, const std::string& name) {
    return folder / (name + ".so");
}

ModuleEntry openModule(const std::filesystem::path& file, std::string& error) {
    return reinterpret_cast<ModuleEntry>(openEntryPoint(file, RT_STRINGIFY(RT_MODULE_ENTRY), error));
}

ClassFactory openClassObject(const std::filesystem::path& file, std::string& error) {
    return reinterpret_cast<ClassFactory>(openEntryPoint(file, RT_STRINGIFY(RT_MODULE_CLASSES), error));
}

void installLoadedLibrary(const std::string& soname) {
    void* handle = dlopen(soname.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) return;
    if (void* install = dlsym(handle, RT_STRINGIFY(RT_LIBRARY_INSTALL))) reinterpret_cast<void (*)()>(install)();
    dlclose(handle);
}

const std::filesystem::path& programFolder() { return folderSetting(); }
void setProgramFolder(std::filesystem::path folder) { folderSetting() = std::move(folder); }

}  // namespace rt
