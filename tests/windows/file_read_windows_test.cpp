// Reading by wide paths, with writing denied while a file is open.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/file_read.h"

namespace fs = std::filesystem;

namespace {

// A folder with Arabic letters and spaces in its name, as a school's "الدروس الجديدة" is.
class ArabicFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / rt::pathFromUtf8("درس الجغرافيا " + std::to_string(GetCurrentProcessId()));
        fs::create_directories(folder_);
        file_ = folder_ / rt::pathFromUtf8("ملف الصفحة.txt");
        std::ofstream(file_, std::ios::binary) << "bytes";
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_, file_;
};

TEST_F(ArabicFolder, AFileUnderItIsReadAndNamedInUtf8) {
    std::string error;
    const auto bytes = rt::readFile(file_, error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(*bytes, "bytes");
    EXPECT_NE(file_.string().find("ملف الصفحة.txt"), std::string::npos);
    EXPECT_FALSE(rt::readFile(folder_ / "absent.txt", error));
    EXPECT_EQ(error, "missing");
    EXPECT_FALSE(rt::readFile(folder_, error));
    EXPECT_EQ(error, "not a regular file");
}

TEST_F(ArabicFolder, AnOpenFileCannotBeWrittenOrReplacedAndKnowsItself) {
    std::string error;
    const auto opened = rt::ReadableFile::open(file_, error);
    ASSERT_TRUE(opened) << error;
    HANDLE writer = CreateFileW(file_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    EXPECT_FALSE(MoveFileW(file_.c_str(), (folder_ / "moved.txt").c_str()));

    EXPECT_TRUE(opened->isFile(file_));
    const fs::path copy = folder_ / "copy.txt";
    fs::copy_file(file_, copy);
    EXPECT_FALSE(opened->isFile(copy));
}

}  // namespace
