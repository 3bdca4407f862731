// Reading through POSIX descriptors, on Linux and in a page.
#include "runtime/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

namespace {

std::string unreadable(int error) { return std::string("unreadable (") + std::strerror(error) + ")"; }

}  // namespace

std::optional<ReadableFile> ReadableFile::open(const std::filesystem::path& file, std::string& error) {
    // Looked at before it is opened, since opening a device may itself do something.
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        error = errno == ENOENT || errno == ENOTDIR ? "missing" : unreadable(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    // Not blocking, in case a FIFO has taken the file's place since.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? "missing" : unreadable(errno);
        return std::nullopt;
    }
    // Asks about the descriptor, not the path, so a file swapped in after the first look is
    // caught, and the size belongs to what was opened.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    return ReadableFile(fd, static_cast<std::uint64_t>(status.st_size));
}

ReadableFile::~ReadableFile() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool ReadableFile::isFile(const std::filesystem::path& file) const {
    struct stat open {}, named {};
    return ::fstat(static_cast<int>(handle_), &open) == 0 && ::stat(file.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool ReadableFile::readAt(std::uint64_t offset, void* into, std::size_t count, std::string& error) const {
    auto* bytes = static_cast<char*>(into);
    while (count > 0) {
        const ssize_t got = ::pread(static_cast<int>(handle_), bytes, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = unreadable(errno);
            return false;
        }
        if (got == 0) {
            error = "unreadable (it ends early)";
            return false;
        }
        bytes += got;
        offset += static_cast<std::uint64_t>(got);
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace rt
