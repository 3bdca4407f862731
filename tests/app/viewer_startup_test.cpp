// The viewer's start-up in the programs, which load the text engine's library themselves:
// when the loaded file does not match the digest that the build wrote, the viewer shows its
// notice, drawn by the text engine, in place of the viewer screen, with one trace line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(ViewerStartup, ALayoutLibraryThatFailsTheDigestGivesTheNoticeInPlaceOfTheViewer) {
    const fs::path tree = fs::temp_directory_path() / ("viewer_startup_" + std::to_string(::getpid()));
    fs::copy(DIST_DIR, tree, fs::copy_options::recursive);
    // Bytes after its end leave the library loadable but change its digest.
    std::ofstream(tree / "libtext.so", std::ios::binary | std::ios::app) << "appended";

    struct Case { const char* program; const char* script; };
    for (const Case c : {Case{"book_u3_l2", "loads\ntick\ndump\nglyphs notice\n"},
                         Case{"lesson", "click button_4\nloads\ntick\ndump\n"}}) {
        const auto run = runProgramIn(tree, c.program, c.script);
        ASSERT_EQ(run.status, 0) << c.program << run.err;
        const json dump = run.dumps().at(0);
        const json* wrapper = find(dump["root"], "StartupWrapper");
        ASSERT_TRUE(wrapper) << c.program;
        EXPECT_EQ((*wrapper)["frame"], 1) << c.program;
        EXPECT_FALSE(find(*wrapper, "ViewerScreen")) << c.program;
        const json* notice = find(*wrapper, "notice");
        ASSERT_TRUE(notice) << c.program;
        EXPECT_EQ((*notice)["type"], "text");
        EXPECT_EQ((*notice)["text"].get<std::string>().rfind("تعذّر فتح عارض الكتاب\n", 0), 0u);
        ASSERT_EQ(dump["trace"].size(), 1u) << c.program << dump["trace"];
        EXPECT_NE(dump["trace"][0].get<std::string>().find("does not match the digest"), std::string::npos);
        if (std::string(c.program) == "book_u3_l2") {
            const json glyphs = json::parse(run.out.substr(run.out.find('\n') + 1));
            for (const json& line : glyphs["lines"]) EXPECT_EQ(line["missing"], 0);
        }
    }
    fs::remove_all(tree);
}

}  // namespace
