// Loading a library into a page: the dynamic loader keeps the libraries it has loaded by
// name, and a verified copy is written into the page's memory file system, where nothing
// but this page can reach it, and loaded from there with its symbols for every module
// opened after it.
#include "preload/memory_library.h"

#include <dlfcn.h>
#include <emscripten.h>

#include <fstream>

#include "runtime/module.h"

namespace preload {

namespace {

// Whether the loader holds a library of this name, loaded when the page started or since.
// Asked through a script: a side module cannot carry JavaScript of its own. The names are
// this program's own file names, which need no quoting.
bool loaderHolds(const std::string& name) {
    const std::string script = "LDSO.loadedLibsByName['" + name + "'] ? 1 : 0";
    return emscripten_run_script_int(script.c_str()) == 1;
}

const std::filesystem::path kLoadedFolder = "/loaded";

// The loader knows a library by the name it was opened by; the modules that need it name it
// by its soname alone.
void knowBySoname(const std::filesystem::path& file, const std::string& soname) {
    const std::string script =
        "LDSO.loadedLibsByName['" + soname + "'] = LDSO.loadedLibsByName['" + file.string() + "']";
    emscripten_run_script(script.c_str());
}

}  // namespace

// A library loaded when the page started came from the site's folder, which the page's
// file system holds beside the program: that is the file it was loaded from.
std::optional<std::filesystem::path> loadedLibraryFile(const std::string& soname) {
    if (loaderHolds((kLoadedFolder / soname).string())) return kLoadedFolder / soname;
    if (loaderHolds(soname)) return rt::programFolder() / soname;  // since the page started
    return std::nullopt;
}

bool loadFromMemory(const std::string& soname, std::span<const unsigned char> bytes, std::string& error) {
    std::string why;
    if (!rt::checkSharedObject(bytes, why)) {
        error = "the copy is " + why;
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(kLoadedFolder, ec);
    const std::filesystem::path file = kLoadedFolder / soname;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush()) {
            error = "the verified copy cannot be kept in the page's memory";
            return false;
        }
    }
    if (!dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
        const char* reason = dlerror();
        error = std::string("the verified copy cannot be loaded: ") + (reason ? reason : "unknown error");
        return false;
    }
    knowBySoname(file, soname);
    return true;
}

}  // namespace preload
