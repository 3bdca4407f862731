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
#include <string_view>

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
    // Whether `file` names the very file that this one has open (not a copy, nor a file
    // put in its place since it was opened).
    bool isFile(const std::filesystem::path& file) const;
    // Reads exactly `count` bytes from `offset`; false, with the reason in `error`, when the
    // file cannot give them all.
    bool readAt(std::uint64_t offset, void* into, std::size_t count, std::string& error) const;

private:
    ReadableFile(std::intptr_t handle, std::uint64_t size) : handle_(handle), size_(size) {}
    std::intptr_t handle_ = -1;  // the system's file descriptor or handle
    std::uint64_t size_ = 0;
};

// The path of a text in UTF-8, such as a file name that a script or a setting gives, on
// every system (a path made from a narrow string reads it in the system's code page on
// Windows).
std::filesystem::path pathFromUtf8(std::string_view utf8);

// The whole content of `file`; nothing, with the reason in `error`, when it cannot be read
// or is empty.
std::optional<std::string> readFile(const std::filesystem::path& file, std::string& error);

}  // namespace rt
