/*
 * Asks the dynamic loader about libraries in the process and hands it new ones from memory.
 * Loading runs in a fixed order: check the bytes, write them to a memory file, seal it, then open
 * it through its /proc path. A failure at any step after the file's creation closes the
 * descriptor; success leaves it open.
 */
#include "preload/memory_library.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/module.h"

namespace preload {

std::optional<std::filesystem::path> loadedLibraryFile(const std::string& soname) {
    // RTLD_NOLOAD yields a handle only for a library already present and loads nothing. It still
    // adds a reference, which the dlclose below gives back.
    void* handle = dlopen(soname.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) return std::nullopt;
    link_map* map = nullptr;
    std::optional<std::filesystem::path> file;
    // The name is copied into a path before dlclose, since the link map belongs to the loader.
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) file = map->l_name;
    dlclose(handle);
    return file;
}

bool loadFromMemory(const std::string& soname, std::span<const unsigned char> bytes, std::string& error) {
    std::string why;
    if (!rt::checkSharedObject(bytes, why)) {
        error = "the copy is " + why;
        return false;
    }
    // Without MFD_ALLOW_SEALING the seals added below would be refused.
    const int fd = memfd_create(soname.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) {
        error = std::string("no memory file: ") + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    // write may take only part of the bytes or be interrupted by a signal, so the loop resumes at
    // the count already written.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::string("the memory file cannot be filled: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        error = std::string("the memory file cannot be sealed: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // RTLD_NOW makes unresolved functions fail here and not at a later call. The handle is not
    // kept, so nothing here unloads the library.
    if (!dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        const char* why = dlerror();
        error = std::string("the verified copy cannot be loaded: ") + (why ? why : "unknown error");
        ::close(fd);
        return false;
    }
    return true;
}

}  // namespace preload
