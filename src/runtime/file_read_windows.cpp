// Reading through Windows handles, by wide-character paths, so that a tree under a folder
// of any name is read. A file is opened with writing and deleting denied to every other
// process for as long as it is open: what is read from it is what it holds.
#include <windows.h>

#include <tuple>

#include "runtime/file_read.h"
#include "runtime/windows_calls.h"

namespace rt {

namespace {

std::string unreadable(DWORD code) { return "unreadable (" + windows::errorText(code) + ")"; }

bool missing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The volume and the file's number on it, which name a file whatever path leads to it.
std::optional<std::tuple<DWORD, DWORD, DWORD>> identity(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) return std::nullopt;
    return std::tuple{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

}  // namespace

std::optional<ReadableFile> ReadableFile::open(const std::filesystem::path& file, std::string& error) {
    // Looked at before it is opened, since opening a device may itself do something.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        error = missing(code) ? "missing" : unreadable(code);
        return std::nullopt;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) {
        error = "not a regular file";
        return std::nullopt;
    }
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        error = missing(code) ? "missing" : unreadable(code);
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = "not a regular file";
        CloseHandle(handle);
        return std::nullopt;
    }
    const std::uint64_t size = (std::uint64_t(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    return ReadableFile(reinterpret_cast<std::intptr_t>(handle), size);
}

ReadableFile::~ReadableFile() {
    if (handle_ != -1) CloseHandle(handleOf(handle_));
}

bool ReadableFile::isFile(const std::filesystem::path& file) const {
    // Opened for its attributes alone, which any sharing of the file allows.
    HANDLE named = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    const auto namedIdentity = identity(named);
    CloseHandle(named);
    const auto openIdentity = identity(handleOf(handle_));
    return namedIdentity && openIdentity && *namedIdentity == *openIdentity;
}

bool ReadableFile::readAt(std::uint64_t offset, void* into, std::size_t count, std::string& error) const {
    auto* bytes = static_cast<char*>(into);
    while (count > 0) {
        // Each read names its offset, so that reads from several threads do not meet.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const DWORD ask = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
        DWORD got = 0;
        if (!ReadFile(handleOf(handle_), bytes, ask, &got, &at)) {
            const DWORD code = GetLastError();
            error = code == ERROR_HANDLE_EOF ? "unreadable (it ends early)" : unreadable(code);
            return false;
        }
        if (got == 0) {
            error = "unreadable (it ends early)";
            return false;
        }
        bytes += got;
        offset += got;
        count -= got;
    }
    return true;
}

}  // namespace rt
