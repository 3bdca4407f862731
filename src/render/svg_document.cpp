/*
 * Decodes SVG documents through an entry point looked up at run time in a separate shared library.
 * The first call opens that library; later calls reuse the outcome, either a function pointer or
 * the text of the failure, and don't try again. A decode passes plain C types across and takes
 * ownership of the artwork it gets back.
 */
#include "render/svg_document.h"

#include <dlfcn.h>

#include <mutex>

namespace render {

namespace {

using DecodeEntry = Artwork* (*)(const char* base, const char* bytes, std::size_t size, char* reason,
                                 std::size_t reasonSize);

struct Module {
    DecodeEntry decode = nullptr;
    std::string failure;
};

// Opened once and kept: the documents' code lives in it.
const Module& module() {
    static Module loaded;
    static std::once_flag opened;
    std::call_once(opened, [] {
        Dl_info self{};
        std::filesystem::path file = "libsvg_artwork.so";
        // The library is looked for beside the binary that holds this function; when dladdr cannot
        // tell, the bare name is left to dlopen's own search.
        if (dladdr(reinterpret_cast<void*>(&decodeSvgDocument), &self) && self.dli_fname)
            file = std::filesystem::path(self.dli_fname).parent_path() / file;
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        loaded.decode = handle ? reinterpret_cast<DecodeEntry>(dlsym(handle, "svg_artwork_decode")) : nullptr;
        if (loaded.decode) return;
        const char* why = dlerror();
        loaded.failure = "the SVG module " + file.string() + " cannot be opened: " + (why ? why : "no entry point");
    });
    return loaded;
}

}  // namespace

std::unique_ptr<Artwork> decodeSvgDocument(const std::filesystem::path* base, const std::string& bytes,
                                           std::string& error) {
    const Module& m = module();
    if (!m.decode) {
        error = m.failure;
        return nullptr;
    }
    char reason[512] = "";
    std::unique_ptr<Artwork> artwork(m.decode(base ? base->c_str() : nullptr, bytes.data(), bytes.size(), reason,
                                              sizeof reason));
    if (!artwork) error = reason;
    return artwork;
}

}  // namespace render
