#include "lesson/quiz/answer_widget.h"

#include "lesson/quiz/quiz_faces.h"
#include "runtime/shape.h"
#include "runtime/sound.h"

namespace lesson {

namespace {

constexpr int kUnanswered = 1;
constexpr int kCrossed = 2;
constexpr int kTicked = 3;

// The tick stands on the right, where an Arabic line begins, as in the heading's wording.
constexpr double kTickX = 66;
constexpr double kCrossX = 2;

std::shared_ptr<rt::Shape> outcome(const char* file) {
    return std::make_shared<rt::Shape>(std::string("art/") + file,
                                       rt::Rect{0, 0, AnswerWidget::kWidth, AnswerWidget::kHeight});
}

}  // namespace

AnswerWidget::AnswerWidget(bool statementIsRight)
    : rt::Clip(statementIsRight ? "wrr_35" : "wrr_29", 3), statementIsRight_(statementIsRight) {
    addFrameAction(kUnanswered, [this] { frame1(); });
    addFrameAction(kCrossed, [this] { stop(); });
    addFrameAction(kTicked, [this] { stop(); });
    place(btwr, "btwr", {kUnanswered, kUnanswered}, [] { return makeMarkButton(Mark::Tick); })
        .at({kTickX, 0});
    place(bterr, "bterr", {kUnanswered, kUnanswered}, [] { return makeMarkButton(Mark::Cross); })
        .at({kCrossX, 0});
    // The outcome of each mark: the pressed plate filled in green when the answer is
    // right and in red when it is wrong; after a wrong answer the other mark is ringed as
    // the right one.
    place({kTicked, kTicked}, [right = statementIsRight] {
        return outcome(right ? "tf_ticked_right.drawing" : "tf_ticked_wrong.drawing");
    });
    place({kCrossed, kCrossed}, [right = statementIsRight] {
        return outcome(right ? "tf_crossed_wrong.drawing" : "tf_crossed_right.drawing");
    });
}

void AnswerWidget::frame1() {
    stop();
    btwr->onClick(this, &AnswerWidget::mm);
    bterr->onClick(this, &AnswerWidget::mmr);
}

void AnswerWidget::mm() { answer(statementIsRight_ ? "true1" : "wrong", kTicked); }

void AnswerWidget::mmr() { answer(statementIsRight_ ? "wrong" : "true1", kCrossed); }

void AnswerWidget::answer(const char* sound, int outcomeFrame) {
    rt::stopAllSounds();
    rt::playSound(sound);
    gotoAndStop(outcomeFrame);
}

}  // namespace lesson
