#include "runtime/module.h"

#include "runtime/file_read.h"
#include "runtime/module_open.h"
#include "runtime/module_system.h"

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
    void* entry = system::openLibraryEntry(file, symbol, why);
    if (!entry) error = "module " + file.string() + " " + why;
    return entry;
}

}  // namespace

bool checkSharedObjectFile(const std::filesystem::path& file, std::string& error) {
    const auto bytes = readFile(file, error);
    if (!bytes) return false;
    return checkSharedObject({reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()}, error);
}

std::filesystem::path moduleFile(const std::filesystem::path& folder, const std::string& name) {
    return folder / (name + system::librarySuffix());
}

ModuleEntry openModule(const std::filesystem::path& file, std::string& error) {
    return reinterpret_cast<ModuleEntry>(openEntryPoint(file, RT_STRINGIFY(RT_MODULE_ENTRY), error));
}

ClassFactory openClassObject(const std::filesystem::path& file, std::string& error) {
    return reinterpret_cast<ClassFactory>(openEntryPoint(file, RT_STRINGIFY(RT_MODULE_CLASSES), error));
}

void* openLibraryEntry(const std::filesystem::path& file, const char* symbol, std::string& error) {
    return system::openLibraryEntry(file, symbol, error);
}

void openModuleSoon(const std::filesystem::path& file, std::weak_ptr<const void> owner, OpenedStep<ModuleEntry> done) {
    const EntryOpener open = [](const std::filesystem::path& f, std::string& error) {
        return openEntryPoint(f, RT_STRINGIFY(RT_MODULE_ENTRY), error);
    };
    openSoon(file, std::move(owner), open, [done = std::move(done)](void* entry, const std::string& error) {
        done(reinterpret_cast<ModuleEntry>(entry), error);
    });
}

void openClassObjectSoon(const std::filesystem::path& file, std::weak_ptr<const void> owner,
                         OpenedStep<ClassFactory> done) {
    const EntryOpener open = [](const std::filesystem::path& f, std::string& error) {
        return openEntryPoint(f, RT_STRINGIFY(RT_MODULE_CLASSES), error);
    };
    openSoon(file, std::move(owner), open, [done = std::move(done)](void* entry, const std::string& error) {
        done(reinterpret_cast<ClassFactory>(entry), error);
    });
}

void installLoadedLibrary(const std::string& soname) {
    if (void* install = system::loadedLibraryEntry(soname, RT_STRINGIFY(RT_LIBRARY_INSTALL)))
        reinterpret_cast<void (*)()>(install)();
}

const std::filesystem::path& programFolder() { return folderSetting(); }
void setProgramFolder(std::filesystem::path folder) { folderSetting() = std::move(folder); }

}  // namespace rt
