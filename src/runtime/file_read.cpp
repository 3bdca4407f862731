/*
 * Opens regular files and reads them by absolute offset through an owner that can be moved but not
 * copied, so that each descriptor is closed once. ReadableFile::open checks the path before
 * opening and the descriptor after, readAt repeats reads until the request is filled, and readFile
 * joins the two to load a whole file. Failures put their reason in the caller's error string,
 * which success leaves untouched.
 */
#include "runtime/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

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

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

// The old descriptor passes to the other object, whose destructor closes it.
ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(size_, other.size_);
    return *this;
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool ReadableFile::readAt(std::uint64_t offset, void* into, std::size_t count, std::string& error) const {
    auto* bytes = static_cast<char*>(into);
    while (count > 0) {
        const ssize_t got = ::pread(fd_, bytes, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = unreadable(errno);
            return false;
        }
        if (got == 0) {
            // Zero bytes means end of file: asking for 10 with 4 left reads 4, then fails here.
            error = "unreadable (it ends early)";
            return false;
        }
        bytes += got;
        offset += static_cast<std::uint64_t>(got);
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<std::string> readFile(const std::filesystem::path& file, std::string& error) {
    const auto opened = ReadableFile::open(file, error);
    if (!opened) return std::nullopt;
    if (opened->size() == 0) {
        error = "empty";
        return std::nullopt;
    }
    std::string bytes(opened->size(), '\0');
    // The size is fixed at opening, so a file that has shrunk since fails and later growth is not
    // read.
    if (!opened->readAt(0, bytes.data(), bytes.size(), error)) return std::nullopt;
    return bytes;
}

}  // namespace rt
