// The lesson worked through its driver, as tests and scripts work it.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_program.h"

namespace {

using nlohmann::json;

// The first node, depth first, whose instance or class name is `name`.
const json* find(const json& node, const std::string& name) {
    if (node.value("name", json()) == name || node["class"] == name) return &node;
    for (const json& child : node["children"])
        if (const json* hit = find(child, name)) return hit;
    return nullptr;
}

TEST(Driver, TheDumpDescribesTheStartingState) {
    const auto run = runProgram("lesson", "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 1u);
    const json& d = docs[0];
    EXPECT_EQ(d["tick"], 0);
    EXPECT_EQ(d["fullScreen"], true);
    EXPECT_EQ(d["cursor"], "auto");
    EXPECT_TRUE(d["exit"].is_null());
    EXPECT_TRUE(d["sounds"].is_array());
    EXPECT_TRUE(d["trace"].is_array());
    const json& root = d["root"];
    EXPECT_EQ(root["name"], "root");
    EXPECT_EQ(root["class"], "MainScreen");
    EXPECT_EQ(root["type"], "clip");
    EXPECT_EQ(root["frame"], 1);
    EXPECT_EQ(root["totalFrames"], 41);
    EXPECT_EQ(root["label"], "rr");
    EXPECT_EQ(root["playing"], false);
    EXPECT_EQ(root["bounds"], json::array({0, 0, 1024, 768}));
    const json* menu = find(root, "button_1");
    ASSERT_TRUE(menu);
    EXPECT_EQ((*menu)["type"], "button");
    EXPECT_EQ((*menu)["class"], "Symbol6_10");
    EXPECT_EQ((*menu)["state"], "up");
    for (const char* field : {"x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible", "bounds", "children"})
        EXPECT_TRUE(menu->contains(field)) << field;
}

TEST(Driver, ReachesEverySectionAndTheTextbookLoadsTheViewer) {
    struct Case { std::string script; int frame; std::string label; };
    const Case cases[] = {
        {"click button_1\ntick 2\n", 3, "rr1"},
        {"click button_2\ntick 2\n", 5, "rr2"},
        {"click button_3\ntick 2\n", 7, "rr3"},
        {"click button_1\ntick 2\nclick button_4\ntick 2\n", 41, "rr4"},
        {"click button_4\ntick 2\nclick ret\n", 1, "rr"},
    };
    for (const Case& c : cases) {
        const auto run = runProgram("lesson", c.script + "dump\n");
        ASSERT_EQ(run.status, 0) << c.script << run.err;
        const json root = run.dumps().at(0)["root"];
        EXPECT_EQ(root["frame"], c.frame) << c.script;
        EXPECT_EQ(root["label"], c.label) << c.script;
    }
    const auto docs = runProgram("lesson", "click button_4\nloads\ntick\ndump\n").dumps();
    const json* loader = find(docs.at(0)["root"], "mbk");
    ASSERT_TRUE(loader);
    loader = find(*loader, "Loader");
    ASSERT_TRUE(loader);
    EXPECT_EQ((*loader)["source"], "book_u3_l2");
    EXPECT_EQ((*loader)["loaded"], true);
    EXPECT_EQ((*loader)["scaleX"], 0.5);
    EXPECT_EQ((*loader)["children"].at(0)["class"], "ViewerScreen");
}

TEST(Driver, ExitEndsTheRunWithTheWaySelectedByTheSystemName) {
    struct Case { const char* system; const char* said; };
    for (const Case c : {Case{"'Windows 10'", "exit: quit\n"}, Case{"Linux", "exit: exit 0\n"}}) {
        const auto run = runProgram("lesson", "click ext\ndump\n", std::string("--system-name ") + c.system);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.said) << "nothing runs after the exit";
    }
}

TEST(Driver, AFailedCommandSaysWhyAndTheRunGoesOn) {
    const auto run = runProgram("lesson", "# a comment\n\nfly away\nclick nothing_here\nkey NoSuchKey\ntick x\ndump\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("error: 3: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("error: 4: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("error: 5: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("error: 6: "), std::string::npos) << run.err;
    EXPECT_EQ(run.dumps().size(), 1u);
}

TEST(Driver, KeysLeaveAndToggleFullScreen) {
    const auto run = runProgram("lesson", "key Escape\ndump\nkey F11\ndump\n");
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0]["fullScreen"], false);
    EXPECT_EQ(docs[1]["fullScreen"], true);
}

TEST(Driver, PointerCommandsReachButtonsByPosition) {
    // button_1's plate lies at x 798..998, y 680..736.
    const auto run = runProgram("lesson", "move 900 700\ndump\ndown 900 700\ndump\nup 900 700\ntick 2\ndump\n");
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ((*find(docs[0]["root"], "button_1"))["state"], "over");
    EXPECT_EQ(docs[0]["cursor"], "hand");
    EXPECT_EQ((*find(docs[1]["root"], "button_1"))["state"], "down");
    EXPECT_EQ(docs[2]["root"]["frame"], 3);
}

TEST(Driver, ShotWritesAPicture) {
    const auto file = std::filesystem::temp_directory_path() / "driver-shot-test.png";
    const auto run = runProgram("lesson", "shot " + file.string() + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(slurp(file).substr(0, 8), "\x89PNG\r\n\x1a\n");
    std::filesystem::remove(file);
}

TEST(Driver, GlyphsReportsACaptionAsDrawn) {
    const auto run = runProgram("lesson", "glyphs grade_caption\nglyphs button_1\n");
    EXPECT_EQ(run.status, 1) << "a button is no text block";
    EXPECT_NE(run.err.find("error: 2: "), std::string::npos);
    const json report = json::parse(run.out);
    EXPECT_EQ(report["text"], "الصف الأول الثانوى");
    const json& line = report["lines"].at(0);
    EXPECT_EQ(line["missing"], 0);
    // Arabic reads right to left: the first character's cluster is the rightmost.
    EXPECT_EQ(line["clusters"].back()["index"], 0);
    EXPECT_GT(line["left"].get<double>(), 776);
    EXPECT_LT(line["left"].get<double>() + line["width"].get<double>(), 1002) << "inside the header plate";
}

TEST(Driver, TheViewerRunsOnItsOwn) {
    const auto run = runProgram("book_u3_l2", "tick 3\ndump\n", "--fps 30 --seed 7");
    ASSERT_EQ(run.status, 0) << run.err;
    const json root = run.dumps().at(0)["root"];
    EXPECT_EQ(root["class"], "ViewerScreen");
}

}  // namespace
