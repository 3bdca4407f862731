#include "runtime/file_read.h"

#include <utility>

namespace rt {

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), size_(other.size_) {}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    std::swap(handle_, other.handle_);
    std::swap(size_, other.size_);
    return *this;
}

std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::optional<std::string> readFile(const std::filesystem::path& file, std::string& error) {
    const auto opened = ReadableFile::open(file, error);
    if (!opened) return std::nullopt;
    if (opened->size() == 0) {
        error = "empty";
        return std::nullopt;
    }
    std::string bytes(opened->size(), '\0');
    if (!opened->readAt(0, bytes.data(), bytes.size(), error)) return std::nullopt;
    return bytes;
}

}  // namespace rt
