// A multiple-choice item: a stem with a blank, three options and a feedback field. The
// student clicks options until the right one is found or both wrong ones are used up; each
// click is answered at once with a sound and a message. A tried wrong option loses its
// button and its text dims; once the item is solved or both wrong options are tried, the
// dotted blank gives way to the answer. The item never stops a sound.
//
// The ten members share this class and differ only in their data (choice_members.h).
// `q1a` is always the right option, with the text `t1`; `q1b` goes with `t2` and `q1c`
// with `t3`. Where each stands on the page is the member's choice.
#pragma once

#include <memory>

#include "lesson/quiz/choice_members.h"
#include "runtime/button.h"
#include "runtime/clip.h"
#include "text/text_block.h"

namespace lesson {

class ChoiceItem : public rt::Clip {
public:
    // Constructing one only declares its frames, so it may be made ahead of its frame.
    static constexpr bool kConstructedWithoutEffects = true;

    explicit ChoiceItem(const quiz::ChoiceMember& member);

    std::shared_ptr<rt::Button> q1a;
    std::shared_ptr<rt::Button> q1b;
    std::shared_ptr<rt::Button> q1c;
    std::shared_ptr<text::TextBlock> t1;
    std::shared_ptr<text::TextBlock> t2;
    std::shared_ptr<text::TextBlock> t3;
    std::shared_ptr<text::TextBlock> yyy;
    std::shared_ptr<text::TextBlock> dot;
    std::shared_ptr<text::TextBlock> txt;
    // 0 while the item is unsolved, 2 once the right option has been clicked.
    int aa = 0;

    void frame1();
    void chooseRight();
    void chooseFirstWrong();
    void chooseSecondWrong();
    // The reveal check: once both wrong options have been tried, the answer shows.
    void kkk();

private:
    void declareTexts(const quiz::ChoiceMember& member);
    void placeButtons(const quiz::ChoiceMember& member);

    std::shared_ptr<text::TextBlock> stem_;
};

}  // namespace lesson
