#include "runtime/wav_file.h"

#include <cstdint>

#include "runtime/file_read.h"

namespace rt {

namespace {

std::uint32_t little32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint16_t little16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Format tags whose samples are whole bytes, one block being one sample of every channel:
// integer PCM, floating point, A-law and mu-law.
bool wholeByteSamples(std::uint16_t tag) { return tag == 1 || tag == 3 || tag == 6 || tag == 7; }

std::optional<std::string> formatFault(std::string_view format) {
    if (format.size() < 16) return "its format chunk is too short";
    const std::uint16_t tag = little16(format, 0), channels = little16(format, 2);
    const std::uint32_t rate = little32(format, 4);
    const std::uint16_t blockAlign = little16(format, 12), bits = little16(format, 14);
    if (tag == 0 || channels == 0 || rate == 0 || blockAlign == 0) return "its format has a zero field";
    if (wholeByteSamples(tag) && (bits == 0 || bits % 8 != 0 || blockAlign != channels * (bits / 8)))
        return "its format's sample size and block size disagree";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> wavFault(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return "not a WAV file";
    const std::uint64_t claimed = little32(bytes, 4);
    if (claimed < 4 || claimed > bytes.size() - 8)
        return "its header claims " + std::to_string(claimed + 8) + " bytes, the file holds " +
               std::to_string(bytes.size());
    const std::string_view riff = bytes.substr(0, 8 + claimed);
    bool format = false;
    for (std::size_t at = 12; at + 8 <= riff.size();) {
        const std::string_view id = riff.substr(at, 4);
        const std::uint64_t size = little32(riff, at + 4);
        const std::size_t body = at + 8;
        if (size > riff.size() - body)
            return "its " + std::string(id) + " chunk claims " + std::to_string(size) + " bytes, " +
                   std::to_string(riff.size() - body) + " follow";
        if (id == "fmt ") {
            if (const auto fault = formatFault(riff.substr(body, size))) return fault;
            format = true;
        } else if (id == "data") {
            if (!format) return "its data comes before its format";
            return std::nullopt;
        }
        at = body + size + (size & 1);  // chunks of odd size are padded to an even one
    }
    return format ? "it has no data chunk" : "it has no format chunk";
}

std::optional<std::string> readWavFile(const std::filesystem::path& file, std::string& error) {
    auto bytes = readFile(file, error);
    if (!bytes) return std::nullopt;
    if (const auto fault = wavFault(*bytes)) {
        error = "damaged (" + *fault + ")";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace rt
