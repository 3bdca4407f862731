// The question sheet: the quiz's twenty pages, one question a frame. Frame 1 passes on at
// once; frames 2 to 11 hold the true/false questions, each a statement and its answer
// widget under the true/false heading; frames 12 to 21 the multiple-choice items under
// their heading, beside the option letters. The next and previous buttons page through
// them. The sheet only pages: every item answers its own clicks, and each page's items are
// created anew, unanswered, whenever the page is shown.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "runtime/button.h"
#include "runtime/clip.h"
#include "text/text_block.h"

namespace lesson {

class Question_23 : public rt::Clip {
public:
    // Constructing one only declares its frames, so it may be made ahead of its frame.
    static constexpr bool kConstructedWithoutEffects = true;

    Question_23();

    std::shared_ptr<rt::Button> button_22;  // next, on frames 2 to 20
    std::shared_ptr<rt::Button> button_23;  // previous, on frames 3 to 21

    void frame2();
    void frame3();
    void frame20();

    void nextPage();
    void previousPage();

private:
    void placeGrounds();
    void declareTexts();
    void placeHeadingMarks();
    void placePages();
    void placePaging();
    // Puts the tick and the cross over the gaps between the heading's brackets.
    void fitHeadingMarks();
    // Puts the answer widget of a true/false page beside its sentence's end, measured the
    // first time the page shows rather than while the sheet is made.
    void fitAnswerWidget(int frame);

    std::shared_ptr<text::TextBlock> trueFalseHeading_;
    std::shared_ptr<rt::DisplayObject> headingTick_;
    std::shared_ptr<rt::DisplayObject> headingCross_;
    std::array<std::shared_ptr<rt::DisplayObject>, 10> answerWidgets_;
    std::array<std::optional<double>, 10> answerWidgetXs_;
};

}  // namespace lesson
