// The lesson: its outermost clip is the main screen.
#include "app/program.h"
#include "lesson/shell/main_screen.h"

int main(int argc, char** argv) {
    return app::runProgram(argc, argv, {.title = "Lesson", .width = 1024, .height = 768, .makeRoot = [] {
        auto screen = std::make_shared<lesson::MainScreen>();
        screen->setName("root");
        return screen;
    }, .muteButton = true});
}
