// The paged lesson summary of the summary section: six pages on six frames, four on the
// climatic regions of Egypt and two on the expected effects of climate change on Egypt.
// Every page stands still until the student turns it with the next button `button_22` or
// the previous button `button_23`.
//
// Which buttons are live follows from where they are placed and what each page binds:
//  - button_22 stays one instance from page 1 to page 5. Page 1 binds it, and page 5 binds
//    it again for the instance it shows when it is reached back from page 6; binding the
//    same handler twice adds nothing, so one click always moves one page.
//  - button_23 stays one instance from page 2 to page 6; page 2 binds it.
//  - So next works on pages 1 to 5 and previous on pages 2 to 6, and neither wraps round.
#pragma once

#include <memory>

#include "runtime/button.h"
#include "runtime/clip.h"

namespace lesson {

class LessonSummary : public rt::Clip {
public:
    // Constructing one only declares its frames, so it may be made ahead of its frame.
    static constexpr bool kConstructedWithoutEffects = true;

    LessonSummary();

    std::shared_ptr<rt::Button> button_22;
    std::shared_ptr<rt::Button> button_23;

    void frame1();
    void frame2();
    void frame3();
    void frame4();
    void frame5();
    void frame6();

    void nextPage();
    void previousPage();

private:
    void placeInstances();
    void declareTexts();
};

}  // namespace lesson
