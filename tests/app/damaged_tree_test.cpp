// The lesson run from a copy of the runnable tree in which one file is damaged, as a
// careless copy or a failing disk leaves it: the program says so in one line naming the
// file and goes on, and the student can still move through the sections.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;

enum class How { Remove, Folder, Fifo, Empty, Cut };

struct Damage {
    const char* file;  // in the tree
    How how;
    const char* said;  // what the line says of the file
};

std::ostream& operator<<(std::ostream& out, const Damage& d) { return out << d.file << " (" << d.said << ")"; }

void damage(const fs::path& file, How how) {
    if (how == How::Cut) {
        fs::resize_file(file, 4096);
        return;
    }
    fs::remove(file);
    if (how == How::Folder) fs::create_directory(file);
    if (how == How::Fifo) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    }
    if (how == How::Empty) std::ofstream{file};
}

class DamagedTree : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        tree_ = fs::temp_directory_path() / ("damaged_tree_" + std::to_string(::getpid()) + "_" + test);
        fs::copy(DIST_DIR, tree_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(tree_); }
    fs::path tree_;
};

TEST_P(DamagedTree, OneLineNamesTheFileAndTheLessonGoesOn) {
    const Damage& d = GetParam();
    damage(tree_ / d.file, d.how);
    const fs::path shot = tree_ / "shot.png";
    // Draw the home screen, open the textbook section (which loads the viewer module), draw it.
    const auto run = runProgramIn(tree_, "lesson",
                                  "tick 2\nshot " + shot.string() + "\nclick button_4\nloads\ntick 2\nshot " +
                                      shot.string() + "\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string name = fs::path(d.file).filename().string();
    int naming = 0;
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(name) == std::string::npos) continue;
        ++naming;
        EXPECT_NE(line.find(d.said), std::string::npos) << line;
    }
    EXPECT_EQ(naming, 1) << run.err;
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]["root"]["frame"], 41) << "the menu still leads to the textbook section";
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedTree,
    ::testing::Values(Damage{"assets/fonts/Amiri-Bold.ttf", How::Folder, "not a regular file"},
                      Damage{"assets/fonts/LiberationSans-Bold.ttf", How::Fifo, "not a regular file"},
                      Damage{"assets/fonts/NotoNaskhArabic-Bold.ttf", How::Empty, "empty"},
                      Damage{"assets/fonts/LiberationSans-Regular.ttf", How::Cut, "damaged"},
                      Damage{"assets/fonts/font_map.txt", How::Fifo, "not a regular file"},
                      Damage{"assets/art/paper.svg", How::Fifo, "not a regular file"},
                      Damage{"assets/art/menu_up.svg", How::Empty, "empty"},
                      Damage{"assets/art/exit_up.svg", How::Folder, "not a regular file"},
                      Damage{"assets/art/menu_hit.svg", How::Remove, "missing"},
                      Damage{"assets/art/menu_hit.svg", How::Fifo, "not a regular file"},
                      Damage{"book_u3_l2.so", How::Cut, "damaged"},
                      Damage{"book_u3_l2.so", How::Fifo, "not a regular file"}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
