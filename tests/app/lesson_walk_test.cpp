// The whole walk a student takes through the lesson's shell, by the driver: forward through
// the menu, and back section by section through the strips' back buttons, each clicked by
// name once its strip has played in.
#include <gtest/gtest.h>

#include "run_program.h"

namespace {

TEST(LessonWalk, ForwardByTheMenuAndBackByTheStrips) {
    const char* steps[][2] = {
        {"click button_1", "rr1"}, {"click button_2", "rr2"},  {"click button_3", "rr3"},
        {"click button_4", "rr4"}, {"click button_14", "rr3"}, {"click button_15", "rr2"},
        {"click button_9", "rr1"}, {"click button_8", "rr"},   {"click button_1", "rr1"},
    };
    std::string script;
    for (const auto& step : steps) script += std::string(step[0]) + "\ntick 45\ndump\n";
    const auto run = runProgram("lesson", script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Artwork"), std::string::npos) << "no artwork is missing on the way: " << run.err;
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), std::size(steps));
    for (std::size_t i = 0; i < docs.size(); ++i) {
        EXPECT_EQ(docs[i]["root"]["label"], steps[i][1]) << "after " << steps[i][0];
        EXPECT_EQ(docs[i]["root"]["playing"], false) << "after " << steps[i][0];
    }
}

}  // namespace
