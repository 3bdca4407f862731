// A student answers all twenty questions through the driver, each right at the first try,
// in the lesson itself with the shell around the sheet, then pages back to the first.
#include <gtest/gtest.h>

#include "lesson/quiz/statements.h"
#include "run_program.h"

namespace {

TEST(QuizWalk, EveryQuestionAnsweredRightThroughTheDriver) {
    std::string script = "click button_2\ntick 30\n";
    // A right statement is answered with the tick in wrr_35 and a wrong one with the cross in
    // wrr_29, so every answer is correct. The ten statements take the sheet from frame 2 to frame
    // 12.
    for (const auto& statement : lesson::quiz::kStatements)
        script += statement.right ? "click Question_23/wrr_35/btwr\nclick button_22\n"
                                  : "click Question_23/wrr_29/bterr\nclick button_22\n";
    // Frame 21 is the last page, so its answer is not followed by a click on the next button.
    for (int page = 12; page <= 21; ++page) script += page < 21 ? "click q1a\nclick button_22\n" : "click q1a\n";
    script += "dump\n";
    // 19 clicks lead from frame 21 back to frame 2.
    for (int page = 21; page > 2; --page) script += "click button_23\n";
    script += "dump\n";
    const auto run = runProgram("lesson", script);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 2u);

    std::vector<std::string> sounds;
    // Any entry that is not a start is recorded as stopAll.
    for (const auto& entry : docs[0]["sounds"])
        sounds.push_back(entry["op"] == "start" ? entry["sound"].get<std::string>() : "stopAll");
    std::vector<std::string> expected;
    // A statement's answer stops all sounds before true1 starts; the ten pages after them log
    // true1 alone.
    for (int i = 0; i < 10; ++i) expected.insert(expected.end(), {"stopAll", "true1"});
    for (int i = 0; i < 10; ++i) expected.push_back("true1");
    EXPECT_EQ(sounds, expected);
    EXPECT_EQ(std::count(docs[0]["trace"].begin(), docs[0]["trace"].end(), "0"), 10);
    const nlohmann::json* sheet = find(docs[0]["root"], "Question_23");
    ASSERT_TRUE(sheet);
    EXPECT_EQ((*sheet)["frame"], 21);

    sheet = find(docs[1]["root"], "Question_23");
    ASSERT_TRUE(sheet);
    EXPECT_EQ((*sheet)["frame"], 2);
    const nlohmann::json* widget = find(*sheet, "wrr_35");
    ASSERT_TRUE(widget);
    EXPECT_EQ((*widget)["frame"], 1) << "the first page is unanswered again";
}

}  // namespace
