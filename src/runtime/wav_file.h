// Reading a sound's WAV file, and checking its header before any decoder sees it: a decoder
// sizes its buffers by what the header claims, so a header that claims more than the file
// holds (a cut copy, a forged size) would have it reserve gigabytes for a few kilobytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Why `bytes` are not a sound WAV file, in a few words, or nothing when they are: the RIFF
// header and each chunk within the bytes there are, a format chunk with sound values
// before the data chunk.
std::optional<std::string> wavFault(std::string_view bytes);

// The whole content of the WAV file `file`; nothing, with the reason in `error` (as
// readFile gives it, or "damaged (...)"), when it cannot be read or its header is unsound.
std::optional<std::string> readWavFile(const std::filesystem::path& file, std::string& error);

}  // namespace rt
