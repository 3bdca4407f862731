// The WAV header check that stands between a sound's file and the decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/wav_file.h"

namespace {

void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * i) & 0xff);
}

void put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char(value >> 8);
}

std::string chunk(const std::string& id, const std::string& body) {
    std::string bytes = id + std::string(4, '\0') + body;
    put32(bytes, 4, static_cast<std::uint32_t>(body.size()));
    if (body.size() % 2) bytes += '\0';
    return bytes;
}

// 16-bit mono PCM at 44100 Hz.
std::string format() {
    std::string body(16, '\0');
    put16(body, 0, 1);
    put16(body, 2, 1);
    put32(body, 4, 44100);
    put32(body, 8, 88200);
    put16(body, 12, 2);
    put16(body, 14, 16);
    return chunk("fmt ", body);
}

std::string riff(const std::string& chunks) {
    std::string bytes = "RIFF" + std::string(4, '\0') + "WAVE" + chunks;
    put32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    return bytes;
}

// Offsets in the sound file below: the RIFF size at 4, the format's fields from 20, the
// data chunk's size at 40.
const std::string sound = riff(format() + chunk("data", std::string(4000, '\x11')));

TEST(WavFile, ASoundHeaderPassesAndEveryLieOrGapIsNamed) {
    const struct {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* fault;  // empty for a sound file
    } cases[] = {
        {"sound", [](std::string&) {}, ""},
        {"a chunk before the format and trailing bytes",
         [](std::string& b) { b = riff(chunk("LIST", "abc") + format() + chunk("data", "ab")) + "tag"; }, ""},
        {"the header claims 4 GiB", [](std::string& b) { put32(b, 4, 0xfffffff0); }, "its header claims 4294967288 bytes"},
        {"the data claims 4 GiB", [](std::string& b) { put32(b, 40, 0xffffff00); }, "its data chunk claims 4294967040 bytes"},
        {"cut short", [](std::string& b) { b.resize(2048); }, "its header claims 4044 bytes, the file holds 2048"},
        {"not RIFF", [](std::string& b) { b[0] = 'X'; }, "not a WAV file"},
        {"not WAVE", [](std::string& b) { b[8] = 'X'; }, "not a WAV file"},
        {"too short for a header", [](std::string& b) { b = "RIFF"; }, "not a WAV file"},
        {"no format", [](std::string& b) { b = riff(chunk("data", "ab")); }, "its data comes before its format"},
        {"no data", [](std::string& b) { b = riff(format()); }, "it has no data chunk"},
        {"no chunks", [](std::string& b) { b = riff(""); }, "it has no format chunk"},
        {"a short format", [](std::string& b) { b = riff(chunk("fmt ", "abcd") + chunk("data", "ab")); },
         "its format chunk is too short"},
        {"no channels", [](std::string& b) { put16(b, 22, 0); }, "its format has a zero field"},
        {"no sample rate", [](std::string& b) { put32(b, 24, 0); }, "its format has a zero field"},
        {"a block too small for its samples", [](std::string& b) { put16(b, 32, 1); }, "disagree"},
        {"samples of 12 bits", [](std::string& b) { put16(b, 34, 12); }, "disagree"},
    };
    for (const auto& c : cases) {
        std::string bytes = sound;
        c.damage(bytes);
        const auto fault = rt::wavFault(bytes);
        if (!*c.fault) {
            EXPECT_FALSE(fault) << c.what << ": " << *fault;
            continue;
        }
        ASSERT_TRUE(fault) << c.what;
        EXPECT_NE(fault->find(c.fault), std::string::npos) << c.what << ": " << *fault;
    }
}

}  // namespace
