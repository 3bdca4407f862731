// The one checked way of reading the program's files: only regular files, never a wait.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "runtime/file_read.h"

namespace {

namespace fs = std::filesystem;

// Each case makes its own file and then reads it, and the error text must match word for word.
TEST(ReadFile, GivesTheBytesOfARegularFileAndNamesEveryOtherCase) {
    const fs::path dir = fs::temp_directory_path() / ("file_read_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The name is also the path below the test's folder. An empty error means that the read must
    // succeed.
    struct Case { const char* name; std::function<void(const fs::path&)> make; const char* error; };
    const Case cases[] = {
        {"regular", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string("a\0b", 3); }, ""},
        {"missing", [](const fs::path&) {}, "missing"},
        {"below_a_file/x", [&](const fs::path&) { std::ofstream(dir / "below_a_file") << "x"; }, "missing"},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
        {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
        {"empty", [](const fs::path& f) { std::ofstream{f}; }, "empty"},
    };
    // In the case below_a_file, the parent of the path is itself a file, so the lookup fails in
    // another way than for an absent name, yet both must be called missing. Nobody writes to the
    // fifo, so a plain blocking open for reading would hang the test there.
    for (const Case& c : cases) {
        const fs::path file = dir / c.name;
        c.make(file);
        std::string error;
        const auto bytes = rt::readFile(file, error);
        if (*c.error) {
            EXPECT_FALSE(bytes) << c.name;
            EXPECT_EQ(error, c.error) << c.name;
        } else {
            ASSERT_TRUE(bytes) << c.name << ": " << error;
            // The length is given because the zero byte would otherwise end the string after "a".
            EXPECT_EQ(*bytes, std::string("a\0b", 3));
        }
    }
    std::string error;
    // This device never reaches an end, so it has to be refused before anything tries to read it
    // whole.
    EXPECT_FALSE(rt::readFile("/dev/zero", error)) << "a device is no regular file";
    EXPECT_EQ(error, "not a regular file");
    fs::remove_all(dir);
}

TEST(ReadableFile, ReadsExactlyWhatItIsAskedOrSaysItCannot) {
    const fs::path file = fs::temp_directory_path() / ("readable_" + std::to_string(::getpid()));
    // The stream is a temporary, so it is closed, and its bytes written out, before the file is
    // opened below.
    std::ofstream(file, std::ios::binary) << "0123456789";
    std::string error;
    const auto opened = rt::ReadableFile::open(file, error);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(opened->size(), 10u);
    char part[4] = {};
    // Bytes 6 to 9 are the last four: a read that ends exactly at the size is still allowed.
    ASSERT_TRUE(opened->readAt(6, part, 4, error));
    EXPECT_EQ(std::string(part, 4), "6789");
    // Bytes 8 to 11 would be needed and only two exist. A short read counts as a failure, not as a
    // partial success.
    EXPECT_FALSE(opened->readAt(8, part, 4, error)) << "past the end";
    EXPECT_FALSE(error.empty());
    fs::remove(file);
}

}  // namespace
