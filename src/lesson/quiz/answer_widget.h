// The answer widget beside a true/false statement: a tick (`btwr`, "the statement is
// right") and a cross (`bterr`, "the statement is wrong"). Either click silences every
// sound, plays the answer's sound and shows the outcome of the pressed mark: frame 3 for
// the tick, frame 2 for the cross. The outcome frames show which mark was pressed and
// whether that was right, and offer no further click: the first answer stands until the
// page is shown anew.
//
// Two kinds of one shape: `wrr_35` stands beside a right statement, so its tick is the
// right answer; `wrr_29` beside a wrong one, so its cross is.
#pragma once

#include <memory>

#include "runtime/button.h"
#include "runtime/clip.h"

namespace lesson {

class AnswerWidget : public rt::Clip {
public:
    // Constructing one only declares its frames, so it may be made ahead of its frame.
    static constexpr bool kConstructedWithoutEffects = true;

    // `statementIsRight` picks the kind: wrr_35 when true, wrr_29 when false.
    explicit AnswerWidget(bool statementIsRight);

    std::shared_ptr<rt::Button> btwr;
    std::shared_ptr<rt::Button> bterr;

    void frame1();
    void mm();
    void mmr();

    static constexpr double kWidth = 124;
    static constexpr double kHeight = 60;

private:
    void answer(const char* sound, int outcomeFrame);

    bool statementIsRight_;
};

}  // namespace lesson
