// The lesson run from a copy of the runnable tree in which one file is damaged, as a
// careless copy, a failing disk or a meddling hand leaves it: the program says so in one
// line naming the file and goes on, and the student can still move through the sections
// and turn the textbook's pages.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "render/drawing_format.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// Remove: the file or folder is gone. Folder, Fifo, Empty: something else stands in its
// place. Cut: it ends after 4096 bytes. Garbage: its bytes are noise. HugeSize: the page
// declares a size of a hundred thousand pixels a side. Text: a module that is a line of text.
// OtherLibrary: a module that is another shared object of the tree.
enum class How { Remove, Folder, Fifo, Empty, Cut, Garbage, HugeSize, Text, OtherLibrary };

struct Damage {
    const char* file;  // in the tree
    How how;
    const char* said;  // what the line says of the file
    int lines = 1;     // how many lines name it: one for each file of a folder
    bool viewer = true;  // whether the textbook viewer still shows, with pages to turn
};

std::ostream& operator<<(std::ostream& out, const Damage& d) { return out << d.file << " (" << d.said << ")"; }

void damage(const fs::path& file, How how) {
    if (how == How::Cut) return fs::resize_file(file, 4096);
    if (how == How::HugeSize) {
        render::DrawingModel page;
        std::string error;
        ASSERT_TRUE(render::decodeDrawing(slurp(file), page, error)) << error;
        page.width = 100000;
        page.height = 141513;
        std::ofstream(file, std::ios::binary) << render::encodeDrawing(page);
        return;
    }
    fs::remove_all(file);
    if (how == How::Folder) fs::create_directory(file);
    if (how == How::Fifo) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    }
    if (how == How::Empty) std::ofstream{file};
    if (how == How::Text) std::ofstream(file) << "the textbook viewer\n";
    if (how == How::OtherLibrary) fs::copy_file(file.parent_path() / "libruntime.so", file);
    if (how == How::Garbage) {
        std::mt19937 noise(12);
        std::string bytes(1 << 16, '\0');
        for (char& c : bytes) c = char(noise());
        std::ofstream(file, std::ios::binary) << bytes;
    }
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
    // Draw the home screen, open the textbook section (which loads the viewer module), draw
    // it, and turn its pages where the viewer shows.
    const std::string turn = d.viewer ? "click next_btn\nloads\ntick 8\nclick prev_btn\nloads\ntick 8\n" : "";
    const auto run = runProgramIn(tree_, "lesson",
                                  "tick 2\nshot " + shot.string() + "\nclick button_4\nloads\ntick 2\nshot " +
                                      shot.string() + "\n" + turn + "shot " + shot.string() + "\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string name = fs::path(d.file).filename().string();
    int naming = 0;
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(name) == std::string::npos) continue;
        ++naming;
        EXPECT_NE(line.find(d.said), std::string::npos) << line;
    }
    EXPECT_EQ(naming, d.lines) << run.err;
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
                      Damage{"assets/fonts/NotoSansArabic-Regular.ttf", How::Remove, "missing"},
                      Damage{"assets/fonts/NotoSansArabic-Bold.ttf", How::Garbage, "damaged"},
                      Damage{"assets/fonts/font_map.txt", How::Fifo, "not a regular file"},
                      Damage{"assets/art/paper.drawing", How::Fifo, "not a regular file"},
                      Damage{"assets/art/menu_up.drawing", How::Empty, "empty"},
                      Damage{"assets/art/exit_up.drawing", How::Folder, "not a regular file"},
                      Damage{"assets/art/menu_hit.drawing", How::Remove, "missing"},
                      Damage{"assets/art/menu_hit.drawing", How::Fifo, "not a regular file"},
                      Damage{"assets/art/map_regions.drawing", How::Remove, "missing"},
                      Damage{"assets/sounds/true1.wav", How::Cut, "damaged"},
                      Damage{"assets/sounds/wrong.wav", How::Garbage, "damaged"},
                      Damage{"bu3l2", How::Remove, "missing", 7},
                      Damage{"bu3l2/1.drawing", How::Cut, "damaged"},
                      Damage{"bu3l2/2.drawing", How::Garbage, "damaged"},
                      Damage{"bu3l2/1.drawing", How::HugeSize, "too large for a page"},
                      Damage{"book_u3_l2.so", How::Remove, "missing", 1, false},
                      Damage{"book_u3_l2.so", How::Cut, "damaged", 1, false},
                      Damage{"book_u3_l2.so", How::Fifo, "not a regular file", 1, false},
                      Damage{"book_u3_l2.so", How::Text, "not an ELF file", 1, false},
                      Damage{"book_u3_l2.so", How::OtherLibrary, "has no entry point", 1, false},
                      Damage{"book_u3_l2_screen.so", How::Remove, "missing", 1, false}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
