// The check of a DLL's bytes before the loader sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/module.h"

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SharedObjectCheck, AcceptsTheTreesDllsAndNamesWhatIsWrongWithOthers) {
    const auto dll = bytesOf(fs::path(DIST_DIR) / "libtext.dll");
    ASSERT_GT(dll.size(), 4096u);
    std::string error;
    EXPECT_TRUE(rt::checkSharedObject(dll, error)) << error;

    const auto exe = bytesOf(fs::path(DIST_DIR) / "lesson.exe");
    const std::vector<unsigned char> elf = {0x7f, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<unsigned char> otherMachine = dll;
    const std::size_t pe = std::size_t(dll[0x3c]) | std::size_t(dll[0x3d]) << 8;
    otherMachine[pe + 4] = 0x4c;  // IMAGE_FILE_MACHINE_I386
    otherMachine[pe + 5] = 0x01;
    const struct {
        std::vector<unsigned char> bytes;
        const char* why;
    } cases[] = {
        {{dll.begin(), dll.begin() + dll.size() / 2}, "damaged (a section runs past the end of the file)"},
        {{dll.begin(), dll.begin() + 0x40}, "damaged (its PE header lies outside the file)"},
        {exe, "not a DLL"},
        {elf, "not a DLL"},
        {otherMachine, "built for another machine (PE machine 332)"},
    };
    for (const auto& c : cases) {
        error.clear();
        EXPECT_FALSE(rt::checkSharedObject(c.bytes, error)) << c.why;
        EXPECT_EQ(error, c.why);
    }
}

}  // namespace
