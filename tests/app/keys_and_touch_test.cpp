// Keys and touch do what the buttons they stand for do, through the buttons' own handlers,
// and only where those buttons are live.
#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using nlohmann::json;

// The reference points into `dump`, which must outlive it; the fallback object is static so that
// it too outlives the call.
const json& node(const json& dump, const std::string& name) {
    static const json none = json::object();
    const json* found = find(dump["root"], name);
    return found ? *found : none;
}

// Runs `steps`, one script line each, and dumps the state after every one.
std::vector<json> after(const std::string& program, const std::string& setup, const std::vector<std::string>& steps) {
    // The setup runs without a dump of its own and each step is followed by one, so document i is
    // the state after step i. A step may hold several script lines; only the state after its last
    // line is seen.
    std::string script = setup;
    for (const std::string& step : steps) script += step + "\ndump\n";
    const auto run = runProgram(program, script);
    EXPECT_EQ(run.status, 0) << run.err;
    auto docs = run.dumps();
    EXPECT_EQ(docs.size(), steps.size());
    // EXPECT does not stop the test, so after a short run the list is padded with null documents
    // and a caller's index stays in range.
    docs.resize(steps.size());
    return docs;
}

TEST(Keys, TurnTheSummaryAndTheQuestionSheetOnlyWhereTheirButtonsAreLive) {
    // `page` is the frame expected after the key. Left goes forward and Right back, since the
    // lesson reads from right to left.
    struct Step { const char* line; int page; };
    // Page 1 has no previous button and page 6 no next button: the keys do nothing there.
    const Step summary[] = {{"key Right", 1}, {"key Left", 2},    {"key PageDown", 3}, {"key Space", 4},
                            {"key Right", 3}, {"key PageUp", 2},  {"key Left", 3},     {"key Left", 4},
                            {"key Left", 5},  {"key Left", 6},    {"key Left", 6},     {"key Space", 6},
                            {"key Right", 5}};
    std::vector<std::string> lines;
    for (const Step& s : summary) lines.push_back(s.line);
    const auto docs = after("lesson", "click button_1\ntick 60\n", lines);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(node(docs[i], "LessonSummary")["frame"], summary[i].page) << i << ": " << lines[i];

    // The question sheet's first page has no previous button; its last has no next one.
    std::vector<std::string> sheet = {"key Right", "key Left", "key PageUp", "key Shift+Left"};
    // The four keys before these leave the sheet at frame 3, so 18 presses reach frame 21 and the
    // other three must change nothing.
    for (int i = 0; i < 21; ++i) sheet.push_back("key PageDown");
    const auto pages = after("lesson", "click button_2\ntick 60\n", sheet);
    EXPECT_EQ(node(pages[0], "Question_23")["frame"], 2);
    EXPECT_EQ(node(pages[1], "Question_23")["frame"], 3);
    EXPECT_EQ(node(pages[2], "Question_23")["frame"], 2);
    EXPECT_EQ(node(pages[3], "Question_23")["frame"], 3);
    EXPECT_EQ(node(pages.back(), "Question_23")["frame"], 21);
}

TEST(Keys, ZoomTurnAndResetTheViewer) {
    std::vector<std::string> steps;
    // Both spellings of plus take turns. Each press adds 0.5 to the starting 2.8, so the sixth
    // (docs[5]) gives 2.8 + 6 * 0.5 = 5.8 and the seventh meets the limit.
    for (int i = 0; i < 7; ++i) steps.push_back(i % 2 ? "key Keypad +" : "key Shift+=");
    steps.insert(steps.end(), {"key -", "key Keypad -", "key 0", "key Right", "key Left", "key Left"});
    const auto docs = after("book_u3_l2", "loads\ntick 30\n", steps);
    EXPECT_EQ(node(docs[5], "imageHolder")["scaleY"], 5.8);
    EXPECT_EQ(node(docs[6], "imageHolder")["scaleY"], 5.8) << "zoom in stops at 5.8, as the button does";
    // Two steps down from 5.8, one by each minus key; the key 0 then returns to 2.8 in one go.
    EXPECT_EQ(node(docs[8], "imageHolder")["scaleY"], 4.8);
    EXPECT_EQ(node(docs[9], "imageHolder")["scaleY"], 2.8);
    EXPECT_EQ(node(docs[10], "title_txt")["text"], "ص 91") << "previous wraps from the first page to the last";
    // Titles are compared exactly as stored, and their spacing differs from page to page, so the
    // expected strings must not be evened out.
    EXPECT_EQ(node(docs[11], "title_txt")["text"], "ص 85");
    EXPECT_EQ(node(docs[12], "title_txt")["text"], "ص86");
}

TEST(Keys, ReachTheViewerThatTheLessonHosts) {
    // Both keys form one step, so a single dump shows the page turned and the scale raised from
    // 2.8 to 3.3.
    const auto docs = after("lesson", "click button_4\ntick 40\nloads\ntick 30\n", {"key PageDown\nkey +"});
    EXPECT_EQ(node(docs[0], "title_txt")["text"], "ص86");
    EXPECT_EQ(node(docs[0], "imageHolder")["scaleY"], 3.3);
}

TEST(Keys, TabWalksTheHomeFrameRightToLeftAndEnterOpensTheFocusedSection) {
    std::vector<std::string> steps(7, "key Tab");
    // Seven tabs pass six stops and come round to the speaker. Three steps back from there go
    // through ext and button_4 to button_3, which Return then opens; the 60 ticks let the section
    // play in before its label and frame are read.
    steps.insert(steps.end(), {"key Shift+Tab", "key Shift+Tab", "key Shift+Tab", "key Return", "tick 60"});
    const auto docs = after("lesson", "tick 30\n", steps);
    const char* const order[] = {"speaker", "button_1", "button_2", "button_3", "button_4", "ext", "speaker"};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(docs[i]["focus"]["name"], order[i]) << i;
    EXPECT_EQ(docs[9]["focus"]["name"], "button_3");
    EXPECT_EQ(docs.back()["root"]["label"], "rr3");
    EXPECT_EQ(docs.back()["root"]["frame"], 7);
}

TEST(Keys, EnterOnAnAnswerLeavesTheFocusOnTheNextButtonAndTabGoesOnFromThere) {
    // The ring goes speaker, tick; Enter answers, and the tick and the cross give way to
    // the outcome.
    const auto docs = after("lesson", "click button_2\ntick 60\nmove 500 300\n",
                            {"key Tab\nkey Tab", "key Return", "key Tab", "key Return\ntick 2"});
    EXPECT_EQ(docs[0]["focus"]["name"], "btwr");
    EXPECT_EQ(docs[1]["focus"]["name"], "button_22") << "the next live button after the answer";
    EXPECT_EQ(docs[2]["focus"]["name"], "button_9") << "Tab goes on from there, not from the speaker";
    EXPECT_EQ(docs[3]["root"]["label"], "rr1");
}

TEST(Touch, ATapIsOneClickADragPansAndAPinchZoomsOneStep) {
    // next_btn covers 176..232 × 222..282; the page holder lies around 400, 250.
    const std::vector<std::string> steps = {
        "finger down 1 204 252\nfinger up 1 204 252",                                  // 0: one page on
        "finger down 1 400 250\nfinger move 1 800 -50\nfinger up 1 800 -50",            // 1: pan, clamped
        // The page now lies around 700, 100.
        "finger down 1 650 150\nfinger down 2 670 150\nfinger move 2 710 150\nfinger move 2 790 150",  // 2
        "finger up 2 790 150\nfinger move 1 300 300\nfinger up 1 300 300",              // 3: pinch over
        "finger down 3 600 150\nfinger down 4 700 150\nfinger move 4 650 150\nfinger up 3 600 150\n"
        "finger up 4 650 150",                                                          // 4: pinch in
        "finger down 5 204 252\nfinger down 6 400 250\nfinger move 6 600 250\nfinger up 6 600 250\n"
        "finger up 5 204 252",                                                          // 5: no pinch
    };
    // The steps share one run, so each starts from the page, position and scale the one before it
    // left; a step added in between shifts the coordinates that later ones rely on.
    const auto docs = after("book_u3_l2", "loads\ntick 30\n", steps);
    EXPECT_EQ(node(docs[0], "title_txt")["text"], "ص86") << "the emulated mouse events add no second click";
    // The finger moves by 400 and -300, which would carry the holder from about (400, 250) to
    // (800, -50); the clamp stops it at (700, 100).
    EXPECT_EQ(node(docs[1], "imageHolder")["x"], 700);
    EXPECT_EQ(node(docs[1], "imageHolder")["y"], 100);
    EXPECT_EQ(docs[1]["cursor"], "auto");
    // The gap between the fingers grows from 20 to 60 and then to 140, yet the scale rises only
    // from 2.8 to 3.3.
    EXPECT_EQ(node(docs[2], "imageHolder")["scaleY"], 3.3) << "one step, however far the fingers spread";
    EXPECT_EQ(node(docs[3], "imageHolder")["x"], 700) << "after a pinch nothing moves until every finger is up";
    EXPECT_EQ(node(docs[3], "imageHolder")["y"], 100);
    // The gap shrinks from 100 to 50, which takes back the one step.
    EXPECT_EQ(node(docs[4], "imageHolder")["scaleY"], 2.8);
    EXPECT_EQ(node(docs[5], "imageHolder")["scaleY"], 2.8) << "a second finger pinches only with the first on the page";
    // Finger 5 went down and up on next_btn, so it still counts as a click and turns page 86 to 87
    // despite the second finger.
    EXPECT_EQ(node(docs[5], "title_txt")["text"], " ص 87");
}

}  // namespace
