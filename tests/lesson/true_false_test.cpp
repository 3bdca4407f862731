// The answer widgets of the true/false pages.
#include "lesson/quiz/answer_widget.h"
#include "quiz_support.h"

namespace {

using lesson::AnswerWidget;

struct TrueFalseTest : quiz_test::QuizTest {
    std::shared_ptr<AnswerWidget> widget;

    void show(bool statementIsRight) {
        widget = std::make_shared<AnswerWidget>(statementIsRight);
        stage.setRoot(widget);
        // Drops what was logged up to here, so that sounds() later holds just what the clicks
        // under test caused.
        forgetSounds();
    }
};

TEST_F(TrueFalseTest, AFreshWidgetIsUnansweredWithBothMarksBoundOnce) {
    for (const bool right : {true, false}) {
        show(right);
        EXPECT_EQ(widget->className(), right ? "wrr_35" : "wrr_29");
        EXPECT_EQ(widget->currentFrame(), 1);
        EXPECT_FALSE(widget->isPlaying());
        // Both marks must exist before their handlers are read through the pointers.
        ASSERT_TRUE(widget->btwr && widget->bterr);
        EXPECT_EQ(widget->btwr->handlers().count(rt::PointerEvent::Click), 1u);
        EXPECT_EQ(widget->bterr->handlers().count(rt::PointerEvent::Click), 1u);
    }
}

TEST_F(TrueFalseTest, EachMarkSilencesAllThenPlaysItsSoundAndShowsItsOutcome) {
    struct Case {
        bool statementIsRight;
        bool tick;
        const char* sound;
        int frame;
    };
    // The mark alone picks the frame, tick 3 and cross 2, while the sound depends on whether the
    // mark matches the statement: a tick on a wrong statement gives frame 3 with "wrong".
    for (const Case c : {Case{true, true, "true1", 3}, Case{true, false, "wrong", 2}, Case{false, true, "wrong", 3},
                         Case{false, false, "true1", 2}}) {
        show(c.statementIsRight);
        const std::string where = std::string(widget->className()) + (c.tick ? " tick" : " cross");
        // Taken before the click, because afterwards both pointers are null and the marks can no
        // longer be asked for their places.
        const rt::Point tickAt = widget->btwr->stageBounds().centre();
        const rt::Point crossAt = widget->bterr->stageBounds().centre();
        click(c.tick ? widget->btwr : widget->bterr);
        EXPECT_EQ(sounds(), (std::vector<std::string>{"stopAll", std::string("start ") + c.sound})) << where;
        EXPECT_EQ(widget->currentFrame(), c.frame) << where;
        EXPECT_FALSE(widget->isPlaying()) << where;
        // The outcome offers no mark to press: the first answer stands.
        EXPECT_FALSE(widget->btwr || widget->bterr) << where;
        forgetSounds();
        // Presses the places where the marks used to be; neither press may start a sound or change
        // the frame.
        clickAt(tickAt);
        clickAt(crossAt);
        EXPECT_TRUE(sounds().empty()) << where;
        EXPECT_EQ(widget->currentFrame(), c.frame) << where;
    }
}

}  // namespace
