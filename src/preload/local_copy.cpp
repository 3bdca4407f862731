#include "preload/local_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "preload/library_entry.h"

namespace preload {

bool readLocalCopy(const std::filesystem::path& file, Bytes& bytes, std::string& error) {
    bytes.clear();
    // Not blocking, so that a FIFO in the library's place cannot hold the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno == ENOENT ? "not found" : std::string("unreadable: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        error = std::string("unreadable: ") + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        ok = false;
        error = "not a regular file";
    } else if (static_cast<std::size_t>(info.st_size) > kMaxLibraryBytes) {
        ok = false;
        error = "larger than any copy of the library";
    } else {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = false;
                error = n == 0 ? "shorter than it said" : std::string("unreadable: ") + std::strerror(errno);
            } else {
                done += static_cast<std::size_t>(n);
            }
        }
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

}  // namespace preload
