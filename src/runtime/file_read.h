// The one way the program reads its own files (artwork, fonts, the font map, sounds,
// modules, page files): only regular files are read, opening never waits, and each failure
// is named in a few words that a trace line can carry.
//
// The reasons given: "missing", "not a regular file" (a folder, a FIFO, a device),
// "unreadable (...)" with the system's reason, and "empty". A file that reads but does not
// decode is the caller's to call "damaged".
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rt {

// A regular file open for reading at any offset; safe to read from several threads.
class ReadableFile {
public:
    // Opens `file`; on failure returns nothing and says why in `error`.
    static std::optional<ReadableFile> open(const std::filesystem::path& file, std::string& error);
    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ~ReadableFile();

    // The size when the file was opened.
    std::uint64_t size() const { return size_; }
    // Reads exactly `count` bytes from `offset`; false, with the reason in `error`, when the
    // file cannot give them all.
    bool readAt(std::uint64_t offset, void* into, std::size_t count, std::string& error) const;

private:
    ReadableFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// The whole content of `file`; nothing, with the reason in `error`, when it cannot be read
// or is empty.
std::optional<std::string> readFile(const std::filesystem::path& file, std::string& error);

}  // namespace rt
