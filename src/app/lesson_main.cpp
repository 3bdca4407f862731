// The lesson: its outermost clip is the main screen.
#include "app/program.h"
#include "lesson/shell/main_screen.h"

int main(int argc, char** argv) {
    return app::runProgram(argc, argv, {"Lesson", 1024, 768, [] {
        auto screen = std::make_shared<lesson::MainScreen>();
        screen->setName("root");
        return screen;
    }});
}
