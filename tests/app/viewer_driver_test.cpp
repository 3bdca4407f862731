// The textbook viewer on its own, worked through the driver.
#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using nlohmann::json;

// The reference points into `dump`, which must outlive it, so the tests keep their dumps in
// locals. A name that is not found gives one shared null value. Looking up a key in that constant
// null throws, so the test fails there without following a null pointer.
const json& named(const json& dump, const std::string& name) {
    static const json none;
    const json* node = find(dump["root"], name);
    return node ? *node : none;
}

// Every clip in the tree stands on a frame of its timeline, started like any other.
void expectEveryClipOnItsTimeline(const json& node) {
    if (node["type"] == "clip") {
        EXPECT_GE(node["frame"], 1) << node["class"];
        EXPECT_LE(node["frame"], node["totalFrames"]) << node["class"];
    }
    for (const json& child : node["children"]) expectEveryClipOnItsTimeline(child);
}

TEST(ViewerDriver, ShowsTheFirstPageAndTheStripOfSeven) {
    const auto run = runProgram("book_u3_l2", "loads\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const json d = run.dumps().at(0);
    EXPECT_EQ(named(d, "title_txt")["text"], "ص 85");
    const json& strip = named(d, "imageTiles");
    EXPECT_EQ(strip["type"], "list");
    EXPECT_EQ(strip["items"], json::array({"ص 85", "ص86", " ص 87", "ص 88", "ص 89", "ص 90", "ص 91"}));
    EXPECT_EQ(strip["selected"], 0);
    EXPECT_EQ(named(d, "ListContent")["playing"], false) << "the strip's column of tiles never plays";
    expectEveryClipOnItsTimeline(d["root"]);
    const json& holder = named(d, "imageHolder");
    EXPECT_EQ(holder["scaleX"], 2.8);
    EXPECT_EQ(holder["x"], 400);
    EXPECT_EQ(holder["y"], 250);
    EXPECT_EQ(named(d, "imageLoader")["source"], "bu3l2/1.drawing");
}

TEST(ViewerDriver, TurnsAllSevenPagesBothWaysWithTheEffect) {
    std::string script = "loads\n";
    // Each dump comes right after its click, before the ticks, so it catches the page change while
    // the holder still has its transition.
    for (int i = 0; i < 7; ++i) script += "click next_btn\ndump\ntick 6\n";
    for (int i = 0; i < 7; ++i) script += "click prev_btn\ndump\ntick 6\n";
    const auto run = runProgram("book_u3_l2", script);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 14u);
    const char* const forward[] = {"ص86", " ص 87", "ص 88", "ص 89", "ص 90", "ص 91", "ص 85"};
    const char* const back[] = {"ص 91", "ص 90", "ص 89", "ص 88", "ص 87", "ص86", "ص 85"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(named(docs[i], "title_txt")["text"], forward[i]);
        // Going back from page one, the fifth step (i = 4) lands on the label with the leading
        // space, which `back` spells without it.
        EXPECT_EQ(named(docs[7 + i], "title_txt")["text"], i == 4 ? " ص 87" : back[i]);
        EXPECT_EQ(named(docs[i], "imageHolder")["transition"]["effect"], "Fade");
        // The selection wraps with the pages: the seventh click, i = 6, gives 7 % 7 = 0.
        EXPECT_EQ(named(docs[i], "imageTiles")["selected"], (i + 1) % 7);
    }
}

TEST(ViewerDriver, TheWheelScrollsTheStrip) {
    const auto run = runProgram("book_u3_l2", "loads\ndump\nwheel 728 300 -2\ndump\nwheel 728 300 1 2\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("error: 5: "), std::string::npos) << run.err;
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 2u);
    const double before = named(docs[0], "ThumbnailTile")["bounds"][1];
    const double after = named(docs[1], "ThumbnailTile")["bounds"][1];
    // The top edge moves up by 70 for each notch, so -2 gives 140.
    EXPECT_NEAR(before - after, 140, 1e-6) << "two notches of half a tile and its gap each";
}

TEST(ViewerDriver, ZoomsInStepsAndSnapsBackOnAPress) {
    std::string script = "loads\n";
    for (int i = 0; i < 7; ++i) script += "click zoomin\n";
    script += "dump\npress normals\ndump\n";
    for (int i = 0; i < 4; ++i) script += "click zoomout2\n";
    script += "dump\n";
    const auto run = runProgram("book_u3_l2", script);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 3u);
    // Steps are 0.5 and stop at a limit: six clicks take 2.8 to 5.8, and the seventh changes
    // nothing. On the way out three clicks reach 1.3, and the fourth changes nothing.
    EXPECT_NEAR(named(docs[0], "imageHolder")["scaleY"].get<double>(), 5.8, 1e-9);
    EXPECT_EQ(named(docs[1], "imageHolder")["scaleX"], 2.8);
    EXPECT_EQ(named(docs[1], "imageHolder")["x"], 400);
    EXPECT_NEAR(named(docs[2], "imageHolder")["scaleY"].get<double>(), 1.3, 1e-9);
}

// A drag to the far edge of what a double holds, by mouse, wheel or finger: the page follows
// at a finite place while held, and the release snaps it into its range as always.
TEST(ViewerDriver, ADragToAnExtremePointKeepsThePageAtAFinitePlace) {
    const struct {
        const char* held;
        const char* release;
        double x, y;
    } cases[] = {
        {"down 400 250\nmove 1.7e308 1.7e308", "up 1.7e308 1.7e308", 700, 600},
        {"down 400 250\nmove -1.7e308 -1.7e308", "up -1.7e308 -1.7e308", 100, 100},
        {"down 400 250\nwheel 1.7e308 -1.7e308 1.7e308", "up 1.7e308 -1.7e308", 700, 100},
        {"finger down 1 400 250\nfinger move 1 -1.7e308 1.7e308", "finger up 1 -1.7e308 1.7e308", 100, 600},
    };
    for (const auto& c : cases) {
        const auto run = runProgram("book_u3_l2", std::string("loads\n") + c.held + "\ndump\n" + c.release + "\ndump\n");
        ASSERT_EQ(run.status, 0) << c.held << run.err;
        const auto docs = run.dumps();
        ASSERT_EQ(docs.size(), 2u) << c.held;
        const json& held = named(docs[0], "imageHolder");
        EXPECT_TRUE(held["x"].is_number() && held["y"].is_number()) << c.held << ": " << held["x"] << ", " << held["y"];
        EXPECT_EQ(named(docs[1], "imageHolder")["x"], c.x) << c.held;
        EXPECT_EQ(named(docs[1], "imageHolder")["y"], c.y) << c.held;
    }
}

}  // namespace
