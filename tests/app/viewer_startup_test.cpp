// The viewer's start-up in the shipped programs: when the loaded layout library does not
// match the digest that the build wrote, or the viewer screen's object is not one, the
// viewer shows its notice in place of the viewer screen, with one trace line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A runnable tree for one test: the programs copied, since they take the folder of their
// own file for theirs, and every other file of the build's tree linked, but those that the
// test lays down itself.
class Tree {
public:
    explicit Tree(const std::set<std::string>& laidDown) {
        fs::create_directories(path);
        for (const auto& entry : fs::directory_iterator(DIST_DIR)) {
            const std::string name = entry.path().filename();
            if (laidDown.contains(name)) continue;
            if (name == "lesson" || name == "book_u3_l2")
                fs::copy_file(entry.path(), path / name);
            else
                fs::create_symlink(entry.path(), path / name);
        }
    }
    ~Tree() { fs::remove_all(path); }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
    }

    const fs::path path = fs::temp_directory_path() / ("viewer_startup_" + std::to_string(::getpid()));
};

std::string layoutLibrary() { return slurp(fs::path(DIST_DIR) / "libtext.so"); }

// A copy of the text engine's library where the viewer screen's object belongs is refused,
// with one trace line, and leaves nothing of itself in the process: the notice shows in the
// viewer's place, drawn by the engine that the program brought in on purpose.
TEST(ViewerStartup, ALibraryInPlaceOfTheViewerScreenIsRefusedAndLeavesNothingBehind) {
    const Tree tree({"book_u3_l2_screen.so"});
    fs::copy_file(fs::path(DIST_DIR) / "libtext.so", tree.path / "book_u3_l2_screen.so");
    struct Case { const char* program; const char* script; };
    for (const Case c : {Case{"book_u3_l2", "loads\ntick\ndump\nglyphs notice\n"},
                         Case{"lesson", "click button_4\nloads\ntick\ndump\n"}}) {
        SCOPED_TRACE(c.program);
        const auto run = runProgramIn(tree.path, c.program, c.script);
        ASSERT_EQ(run.status, 0) << run.err;
        const json dump = run.dumps().at(0);
        const json* wrapper = find(dump["root"], "StartupWrapper");
        ASSERT_TRUE(wrapper);
        EXPECT_EQ((*wrapper)["frame"], 1);
        EXPECT_FALSE(find(*wrapper, "ViewerScreen"));
        const json* notice = find(*wrapper, "notice");
        ASSERT_TRUE(notice);
        EXPECT_EQ((*notice)["type"], "text");
        EXPECT_EQ((*notice)["text"].get<std::string>().rfind("تعذّر فتح عارض الكتاب\n", 0), 0u);
        ASSERT_EQ(dump["trace"].size(), 1u) << dump["trace"];
        EXPECT_NE(dump["trace"][0].get<std::string>().find("book_u3_l2_screen.so has no entry point"), std::string::npos);
        if (std::string(c.program) == "book_u3_l2") {
            const json glyphs = json::parse(run.out.substr(run.out.find('\n') + 1));
            for (const json& line : glyphs["lines"]) EXPECT_EQ(line["missing"], 0);
        }
    }
}

// The lesson's own copy of the library, loaded with the program, is checked too: a file
// that fails the digest gives the notice, drawn by the engine, in place of the viewer.
TEST(ViewerStartup, TheLessonsLoadedLibraryThatFailsTheDigestGivesTheNotice) {
    const Tree tree({"libtext.so"});
    // Bytes after its end leave the library loadable but change its digest.
    tree.write("libtext.so", layoutLibrary() + "appended");
    const auto run = runProgramIn(tree.path, "lesson", "click button_4\nloads\ntick\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const json dump = run.dumps().at(0);
    const json* wrapper = find(dump["root"], "StartupWrapper");
    ASSERT_TRUE(wrapper);
    EXPECT_FALSE(find(*wrapper, "ViewerScreen"));
    const json* notice = find(*wrapper, "notice");
    ASSERT_TRUE(notice);
    EXPECT_EQ((*notice)["type"], "text");
    ASSERT_EQ(dump["trace"].size(), 1u) << dump["trace"];
    EXPECT_NE(dump["trace"][0].get<std::string>().find("does not match the digest"), std::string::npos);
}

}  // namespace
