// The lesson's outermost clip. Frame 1 is the home frame, the lesson-title section; the
// summary, questions and instructions sections begin at the labels "rr1", "rr2" and "rr3"
// and rest on frames 3, 5 and 7; the textbook section is frames 40 and 41 from "rr4".
#pragma once

#include <memory>

#include "runtime/button.h"
#include "runtime/clip.h"
#include "runtime/loader.h"

namespace lesson {

class MainScreen : public rt::Clip {
public:
    MainScreen();

    std::shared_ptr<rt::Button> button_1;
    std::shared_ptr<rt::Button> button_2;
    std::shared_ptr<rt::Button> button_3;
    std::shared_ptr<rt::Button> button_4;
    std::shared_ptr<rt::Button> ext;
    std::shared_ptr<rt::Button> ret;
    std::shared_ptr<rt::Clip> mbk;
    // The loader made by the latest display of frame 40, while the textbook section shows.
    std::shared_ptr<rt::Loader> myLoader;

    void frame1();
    void frame3();
    void frame5();
    void frame7();
    void frame40();
    void frame41();

    void goSummary();
    void goQuestions();
    void goInstructions();
    void goTextbook();
    void exitApplication();
    void returnHome();

private:
    void placeInstances();
    void declareTexts();
};

}  // namespace lesson
